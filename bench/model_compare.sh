#!/usr/bin/env bash
# Loads every file twice, line by line and in parts on every core, and compares the two models byte for byte
# (model_dump):
#   bench/model_compare.sh BUILD_DIR OUT_DIR
# Files: every file of ../shared/data/gedcom/, gedcom7/ and gedcom-dates/ (each with the usual and with every
# date form), examples/harrow.ged, the random files and the synthetic files of 10,000, 100,000 and 1,000,000
# people of both shapes that dump_compare.sh makes in /tmp/yv-gen/ (run it first; YV_DUMP_NO_1M=1 leaves the
# 1M files out). Prints "same" or the first differing line per file, then a summary; exits non-zero on any
# difference.
set -euo pipefail

if [ $# -ne 2 ]; then
  echo "usage: bench/model_compare.sh BUILD_DIR OUT_DIR" >&2
  exit 2
fi
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bin=$(cd "$1" && pwd)/bin
out=$2
gen=/tmp/yv-gen
data=$root/../shared/data
start=$SECONDS
[ -x "$bin/model_dump" ] || { echo "model_compare: $bin/model_dump is missing (cmake --build $1 --target model_dump)" >&2; exit 2; }
mkdir -p "$out"

# The files to load, each with the options of model_dump.
plan=()
for f in "$data"/gedcom/* "$data"/gedcom7/* "$data"/gedcom-dates/*; do
  case $f in *.md) continue ;; esac
  plan+=("$f" "$f --all-dates")
done
plan+=("$root/examples/harrow.ged")
for f in "$gen"/random/random-*.ged; do [ -e "$f" ] && plan+=("$f"); done
sizes=(10000 100000)
[ "${YV_DUMP_NO_1M:-}" = 1 ] || sizes+=(1000000)
for n in "${sizes[@]}"; do
  for shape in tree dense; do
    [ -e "$gen/$shape-$n.ged" ] && plan+=("$gen/$shape-$n.ged")
  done
done

files=0 differences=0 lines=0
for entry in "${plan[@]}"; do
  # shellcheck disable=SC2086  # the options are words
  set -- $entry
  file=$1
  shift
  name=$(basename "$file")${1:+-every}
  files=$((files + 1))
  if ! "$bin/model_dump" "$file" "$out/$name.lines" --read lines "$@" 2>"$out/$name.err" ||
     ! "$bin/model_dump" "$file" "$out/$name.parts" --read parts "$@" 2>>"$out/$name.err"; then
    echo "$name: FAILED: $(head -c 300 "$out/$name.err")"
    differences=$((differences + 1))
    continue
  fi
  rm -f "$out/$name.err"
  if cmp -s "$out/$name.lines" "$out/$name.parts"; then
    echo "$name: same ($(wc -l <"$out/$name.lines") lines)"
    lines=$((lines + $(wc -l <"$out/$name.lines")))
    rm -f "$out/$name.parts"
  else
    echo "$name: DIFFERS"
    cmp "$out/$name.lines" "$out/$name.parts" || true
    differences=$((differences + 1))
  fi
done
echo "files compared: $files, model lines compared: $lines, differences: $differences ($((SECONDS - start)) s)"
[ "$differences" = 0 ]
