#!/usr/bin/env bash
# Dumps the subject lists and timeline builds of many files with timeline_dump, and compares them with the
# dumps of another version of the program:
#   bench/dump_compare.sh BUILD_DIR OUT_DIR [BASE_DIR]
# Files: every file of ../shared/data/gedcom/ and examples/harrow.ged (6 subjects, all settings), 100 random
# files (seeds 1 to 100), the 10k and 100k synthetic files of both shapes (2 subjects), and last the 1M
# files of both shapes (1 subject, settings light; YV_DUMP_NO_1M=1 leaves them out). One run per kind of file
# reads the historic events file. Generated files go to /tmp/yv-gen/ (made once, by BUILD_DIR's generators).
# One dump per file is written to OUT_DIR. With BASE_DIR, each dump is compared with the same-named dump there:
# "same", or the first differing lines with the build they belong to; then a summary line.
# YV_DUMP_JOBS (default 2) dumps run side by side.
set -euo pipefail

if [ $# -lt 2 ] || [ $# -gt 3 ]; then
  echo "usage: bench/dump_compare.sh BUILD_DIR OUT_DIR [BASE_DIR]" >&2
  exit 2
fi
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bin=$(cd "$1" && pwd)/bin
out=$2
base=${3:-}
gen=/tmp/yv-gen
events=$root/data/HistEvnts.txt
shared=$root/../shared/data/gedcom
jobs=${YV_DUMP_JOBS:-2}
start=$SECONDS

for tool in timeline_dump gen_gedcom gen_random_gedcom; do
  [ -x "$bin/$tool" ] || { echo "dump_compare: $bin/$tool is missing (cmake --build $1 --target $tool)" >&2; exit 2; }
done
[ -d "$shared" ] || { echo "dump_compare: $shared is missing" >&2; exit 2; }
[ -z "$base" ] || [ -d "$base" ] || { echo "dump_compare: $base is not a folder" >&2; exit 2; }
mkdir -p "$out" "$gen/random"

# generate FILE TOOL NUMBER [OPTION...]: runs "TOOL NUMBER FILE OPTION..." unless the file is there already
# (written under another name first, so that an interrupted run leaves no half file).
generate() {
  local file=$1 tool=$2 number=$3
  shift 3
  [ -s "$file" ] && return
  nice -n 10 "$tool" "$number" "$file.part" "$@"
  mv "$file.part" "$file"
}

# The dumps to make, one per line: the file, then timeline_dump's options.
plan=()
for f in "$shared"/*; do
  case $f in *.md) continue ;; esac
  if [ "$(basename "$f")" = royal92.ged ]; then plan+=("$f --events $events"); else plan+=("$f"); fi
done
plan+=("$root/examples/harrow.ged --events $events")
for seed in $(seq 1 100); do
  generate "$gen/random/random-$seed.ged" "$bin/gen_random_gedcom" "$seed"
  if [ "$seed" = 1 ]; then plan+=("$gen/random/random-$seed.ged --events $events"); else plan+=("$gen/random/random-$seed.ged"); fi
done
sizes=(10000 100000)
[ "${YV_DUMP_NO_1M:-}" = 1 ] || sizes+=(1000000)
for n in "${sizes[@]}"; do
  for shape in tree dense; do
    generate "$gen/$shape-$n.ged" "$bin/gen_gedcom" "$n" --shape "$shape"
    case $n in
      10000) plan+=("$gen/$shape-$n.ged --subjects 2 --events $events") ;;
      100000) plan+=("$gen/$shape-$n.ged --subjects 2") ;;
      *) plan+=("$gen/$shape-$n.ged --subjects 1 --settings light") ;;
    esac
  done
done
echo "inputs ready after $((SECONDS - start)) s; ${#plan[@]} files to dump"

# Runs one dump; a failure leaves OUT_DIR/NAME.failed with the messages.
dump() {
  local file=$1
  shift
  local name
  name=$(basename "$file")
  rm -f "$out/$name.failed"
  if ! nice -n 10 "$bin/timeline_dump" "$file" "$out/$name.txt" "$@" 2>"$out/$name.err"; then
    mv "$out/$name.err" "$out/$name.failed"
  fi
  rm -f "$out/$name.err"
}
for entry in "${plan[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  # shellcheck disable=SC2086  # the options are words
  dump $entry &
done
wait
echo "dumps written after $((SECONDS - start)) s"

# The last line of a dump: "total builds entries rows cells" (missing when the dump broke off).
totals() { tail -n 1 "$1" | awk -F'\t' '$1 == "total" { print $2, $3; exit } END { if (NR == 0 || $1 != "total") print 0, 0 }'; }

# Where two dumps part: the first differing line of each and the build it belongs to; the number of builds
# whose checksums differ (plus one when the subject lists differ) in the variable differing.
show_difference() {
  local old=$1 new=$2 line
  line=$(cmp "$old" "$new" 2>&1 | sed -n 's/.*line \([0-9]*\).*/\1/p' | head -n 1 || true)
  if [ -z "$line" ]; then  # one is the start of the other
    line=$(( $(wc -l <"$old") < $(wc -l <"$new") ? $(wc -l <"$old") + 1 : $(wc -l <"$new") + 1 ))
  fi
  local build
  build=$(head -n "$line" "$new" | grep '^B' | tail -n 1 | cut -f 2-4 --output-delimiter=' ' || true)
  echo "  first difference at line $line${build:+, in build $build}"
  echo "    base: $(sed -n "${line}p" "$old" | cut -c 1-300)"
  echo "    new:  $(sed -n "${line}p" "$new" | cut -c 1-300)"
  differing=$(diff <(grep '^end' "$old" | cut -f 2,6) <(grep '^end' "$new" | cut -f 2,6) | grep -c '^>' || true)
  if ! cmp -s <(sed '/^B/q' "$old") <(sed '/^B/q' "$new"); then differing=$((differing + 1)); fi
  if [ "$differing" = 0 ]; then differing=1; fi  # something else differs, such as the last line
}

files=0 builds=0 entries=0 differences=0 failed=0
for entry in "${plan[@]}"; do
  file=${entry%% *}
  name=$(basename "$file")
  dumpfile=$out/$name.txt
  files=$((files + 1))
  if [ -e "$out/$name.failed" ]; then
    echo "$name: FAILED: $(head -c 300 "$out/$name.failed")"
    failed=$((failed + 1))
    differences=$((differences + 1))
    continue
  fi
  read -r b e < <(totals "$dumpfile")
  builds=$((builds + b))
  entries=$((entries + e))
  if [ -z "$base" ]; then
    echo "$name: $b builds, $e entries"
  elif [ ! -e "$base/$name.txt" ]; then
    echo "$name: no dump in $base"
    differences=$((differences + 1))
  elif cmp -s <(grep '^end' "$base/$name.txt") <(grep '^end' "$dumpfile") && cmp -s "$base/$name.txt" "$dumpfile"; then
    echo "$name: same"
  else
    echo "$name: DIFFERS"
    show_difference "$base/$name.txt" "$dumpfile"
    differences=$((differences + differing))
  fi
done

if [ -n "$base" ]; then
  echo "files compared: $files, builds compared: $builds, entries compared: $entries, differences: $differences ($((SECONDS - start)) s)"
else
  echo "files dumped: $files, builds: $builds, entries: $entries, failed: $failed ($((SECONDS - start)) s)"
fi
[ "$differences" = 0 ]
