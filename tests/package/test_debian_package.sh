#!/usr/bin/env bash
# The Debian package as a user gets it: built by cpack, checked by lintian, desktop-file-validate and
# appstreamcli, installed with apt-get, run from its installed place (the command-line tool, its man page, its
# bash completion, the file-type association, the window under the offscreen platform), then removed, leaving
# no file of its own behind.
#   test_debian_package.sh BUILD_DIR VERSION
# Exits 77 (skipped) without root, apt-get, dpkg-deb, lintian or the other checkers, or when a package yorvane
# is installed already (it is left alone).
set -euo pipefail
build=$(cd "$1" && pwd)
version=$2

skip() { echo "SKIP: $*"; exit 77; }
[ "$(id -u)" -eq 0 ] || skip "installing a package needs root"
for tool in apt-get dpkg-deb dpkg-shlibdeps cpack lintian desktop-file-validate appstreamcli man xdg-mime /usr/bin/python3; do
  command -v "$tool" >/dev/null || skip "$tool is missing (scripts/packages.txt lists the packaging tools)"
done
[ -r /usr/share/bash-completion/bash_completion ] || skip "bash-completion is missing"
if dpkg-query -W -f='${Status}' yorvane 2>/dev/null | grep -q 'install ok installed'; then
  skip "a package yorvane is installed already; it is left as it is"
fi

work=$(mktemp -d)
installed=0
cleanup() {
  if [ "$installed" -eq 1 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get remove -y -q yorvane >/dev/null 2>&1 || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

echo "== cpack -G DEB"
(cd "$build" && cpack -G DEB -B "$work/cpack" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack failed"; }
deb=$(ls "$work"/cpack/yorvane_*.deb)
[ "$(dpkg-deb -f "$deb" Package)" = yorvane ] || fail "the package is not named yorvane"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package's version is not $version"
[ "$(dpkg-deb -f "$deb" Architecture)" = "$(dpkg --print-architecture)" ] || fail "wrong architecture"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for needed in libc6 libqt6widgets6 libicu fonts-crosextra-carlito fonts-crosextra-caladea; do
  [[ "$depends" == *"$needed"* ]] || fail "Depends lacks $needed"
done

echo "== lintian"
lintian --fail-on error --tag-display-limit 0 "$deb" | tee "$work/lintian.txt" || fail "lintian reports errors"

echo "== desktop-file-validate and appstreamcli validate"
dpkg-deb -x "$deb" "$work/tree"
desktop=$(ls "$work"/tree/usr/share/applications/*.desktop)
desktop-file-validate "$desktop" || fail "desktop-file-validate: $desktop"
appstreamcli validate --no-net "$work"/tree/usr/share/metainfo/*.metainfo.xml || fail "appstreamcli validate"
for size in 16 22 24 32 48 64 128 256 512; do
  [ -s "$work/tree/usr/share/icons/hicolor/${size}x${size}/apps/yorvane.png" ] || fail "no ${size}x${size} icon"
done

echo "== apt-get install ./$(basename "$deb")"
installed=1
(cd "$work/cpack" && DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
  "./$(basename "$deb")") >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; fail "apt-get install"; }

export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
mkdir -p "$HOME"
cd "$work"
[ "$(command -v yorvane-cli)" = /usr/bin/yorvane-cli ] || fail "yorvane-cli is not /usr/bin/yorvane-cli"
[ "$(/usr/bin/yorvane-cli --version)" = "yorvane-cli $version" ] || fail "yorvane-cli --version"
[ "$(/usr/bin/yorvane --version)" = "yorvane $version" ] || fail "yorvane --version"

echo "== the example family's timeline from the installed tool, read back"
example=/usr/share/yorvane/examples/harrow.ged
id=$(/usr/bin/yorvane-cli subjects "$example" | head -n 1 | sed 's/.* : //')
[ -n "$id" ] || fail "no subject in $example"
/usr/bin/yorvane-cli timeline "$example" "$id" -o installed.xlsx
# The build folder's program, with the lists beside it, gives the same sheet: the installed one found its
# historic events list in /usr/share/yorvane.
"$build/bin/yorvane-cli" timeline "$example" "$id" -o built.xlsx
/usr/bin/python3 - installed.xlsx built.xlsx <<'PY'
import sys, openpyxl
def rows(path):
    sheet = openpyxl.load_workbook(path).active
    return [[c.value for c in row] for row in sheet.iter_rows()]
installed, built = rows(sys.argv[1]), rows(sys.argv[2])
assert len(installed) > 10, f"only {len(installed)} rows"
assert installed == built, "the installed program's sheet differs from the build folder's"
print(f"{len(installed)} rows, the same as the build folder's")
PY
# Without its events list the timeline has fewer rows: the comparison above is worth something.
/usr/bin/yorvane-cli timeline "$example" "$id" --events /nonexistent >no-events.txt
with=$(/usr/bin/yorvane-cli timeline "$example" "$id" | wc -l)
[ "$(wc -l <no-events.txt)" -lt "$with" ] || fail "the installed yorvane-cli did not read its historic events list"

echo "== man pages"
[ "$(man -w yorvane-cli)" = /usr/share/man/man1/yorvane-cli.1.gz ] || fail "man -w yorvane-cli"
[ "$(man -w yorvane)" = /usr/share/man/man1/yorvane.1.gz ] || fail "man -w yorvane"
MANWIDTH=80 man yorvane-cli 2>/dev/null | grep -q -- '--format TYPE' || fail "man yorvane-cli lacks --format"

echo "== bash completion"
complete_words() {
  bash -c 'source /usr/share/bash-completion/bash_completion
           COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); COMP_LINE="$*"; COMP_POINT=${#COMP_LINE}
           _completion_loader yorvane-cli
           _yorvane_cli yorvane-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD-1]}"
           printf "%s\n" "${COMPREPLY[@]}"' completion "$@"
}
[ "$(complete_words yorvane-cli timeline --fo | tr '\n' ' ')" = "--font --font-size --format " ] ||
  fail "yorvane-cli timeline --fo<TAB>: $(complete_words yorvane-cli timeline --fo | tr '\n' ' ')"
[ "$(complete_words yorvane-cli timeline x.ged I1 --format x | tr '\n' ' ')" = "xlsx xls " ] ||
  fail "yorvane-cli timeline --format x<TAB>"
[ "$(complete_words yorvane-cli tim | tr '\n' ' ')" = "timeline timelines " ] || fail "yorvane-cli tim<TAB>"

echo "== file types"
[ "$(xdg-mime query default application/x-gedcom)" = "$(basename "$desktop")" ] ||
  fail "xdg-mime query default application/x-gedcom: $(xdg-mime query default application/x-gedcom)"
[ -f "/usr/share/mime/application/vnd.familysearch.gedcom+zip.xml" ] || fail "the GEDZIP type is not known"

echo "== the window under the offscreen platform, with a .ged argument"
export QT_QPA_PLATFORM=offscreen
set +e
timeout 8 /usr/bin/yorvane "$example" >window.log 2>&1
code=$?
set -e
[ "$code" -eq 124 ] || { cat window.log; fail "the window ended by itself (exit $code) instead of running"; }
/usr/bin/yorvane --open "$example" --subject "$id" --grab window.png || fail "the window did not show the timeline"
[ -s window.png ] || fail "no picture of the window"

echo "== apt-get remove"
mapfile -t ours < <(dpkg -L yorvane | while read -r path; do [ -f "$path" ] && echo "$path"; done)
DEBIAN_FRONTEND=noninteractive apt-get remove -y -q yorvane >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; fail "apt-get remove"; }
installed=0
left=()
for path in "${ours[@]}" /usr/share/mime/application/vnd.familysearch.gedcom+zip.xml; do
  [ -e "$path" ] && left+=("$path")
done
[ -d /usr/share/yorvane ] && left+=(/usr/share/yorvane)
[ ${#left[@]} -eq 0 ] || fail "left behind: ${left[*]}"
if grep -qs "$(basename "$desktop")" /usr/share/applications/mimeinfo.cache; then
  fail "mimeinfo.cache still names $(basename "$desktop")"
fi
echo "${#ours[@]} files installed and removed"

echo "== the source archive"
(cd "$build" && cpack -G TGZ --config CPackSourceConfig.cmake -B "$work/source" >"$work/source.log" 2>&1) ||
  { cat "$work/source.log"; fail "cpack source"; }
listing=$(tar -tzf "$work"/source/yorvane-"$version".tar.gz)
grep -q '^yorvane-[^/]*/CMakeLists.txt$' <<<"$listing" || fail "the source archive lacks CMakeLists.txt"
if grep -qE '/(build[^/]*|\.git)/' <<<"$listing"; then fail "the source archive holds a build folder or .git"; fi
echo "package test passed"
