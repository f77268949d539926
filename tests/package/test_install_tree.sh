#!/usr/bin/env bash
# The installed tree of cmake --install, moved after installing: the programs run from it, find their
# record-reader library and their data files relative to themselves, and give what the build folder gives.
#   test_install_tree.sh BUILD_DIR VERSION
set -euo pipefail
build=$(cd "$1" && pwd)
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/first" >"$work/install.log" || { cat "$work/install.log"; fail "cmake --install"; }
mv "$work/first" "$work/moved"
tree=$work/moved
for path in bin/yorvane-cli share/yorvane/HistEvnts.txt share/yorvane/HistEvnts-World.txt \
            share/yorvane/HistEvnts-US.txt share/yorvane/examples/harrow.ged share/yorvane/help/yrv01.htm \
            share/man/man1/yorvane-cli.1.gz share/bash-completion/completions/yorvane-cli; do
  [ -f "$tree/$path" ] || fail "the tree lacks $path"
done
# Nothing of the build folder's layout: no data files in bin/, no library beside the programs.
[ -z "$(find "$tree/bin" -name 'HistEvnts*' -o -name '*.so*')" ] || fail "data or libraries in bin/"

[ "$("$tree/bin/yorvane-cli" --version)" = "yorvane-cli $version" ] || fail "yorvane-cli --version"
if [ -x "$tree/bin/yorvane" ]; then
  [ "$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$tree/bin/yorvane" --version)" = "yorvane $version" ] ||
    fail "yorvane --version"
fi

# The moved tree's yorvane-cli reads its own historic events list: its rows are the build folder's, and
# differ from a timeline without the list.
example=$tree/share/yorvane/examples/harrow.ged
id=$("$tree/bin/yorvane-cli" subjects "$example" | head -n 1 | sed 's/.* : //')
"$tree/bin/yorvane-cli" timeline "$example" "$id" >"$work/moved.txt"
"$build/bin/yorvane-cli" timeline "$example" "$id" >"$work/built.txt"
"$build/bin/yorvane-cli" timeline "$example" "$id" --events /nonexistent >"$work/no-events.txt"
cmp -s "$work/moved.txt" "$work/built.txt" || fail "the moved tree's timeline differs from the build folder's"
! cmp -s "$work/moved.txt" "$work/no-events.txt" || fail "the moved tree's timeline has no historic events"
echo "install tree test passed ($(wc -l <"$work/moved.txt") rows)"
