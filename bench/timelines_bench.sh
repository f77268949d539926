#!/usr/bin/env bash
# Measures yorvane-cli timelines: every timeline of royal92.ged as .xlsx, and 10,000 people of the
# 1,000,000-person synthetic file as .csv, each with one worker and with two (the speed-up of the second
# core), against a shell loop that runs "yorvane-cli timeline" once per person (timed on a sample and
# scaled up to the whole set).
#   bench/timelines_bench.sh BUILD_DIR [LARGE.ged]
# LARGE.ged defaults to /tmp/yv-gen/tree-1000000.ged, made with gen_gedcom when missing. Wall times.
set -euo pipefail
bin=$(cd "${1:?usage: bench/timelines_bench.sh BUILD_DIR [LARGE.ged]}" && pwd)/bin
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
royal=$root/../shared/data/gedcom/royal92.ged
large=${2:-/tmp/yv-gen/tree-1000000.ged}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
[ -s "$large" ] || { mkdir -p "$(dirname "$large")"; "$bin/gen_gedcom" 1000000 "$large" >/dev/null; }

now() { date +%s.%N; }
# run LABEL PEOPLE ARGS...: one timed run of timelines, with its rate.
run() {
  local label=$1 people=$2
  shift 2
  rm -rf "$work/out"
  local start end
  start=$(now)
  "$bin/yorvane-cli" timelines "$@" -o "$work/out" --today 2026-12-14 >/dev/null 2>"$work/err" || { cat "$work/err"; exit 1; }
  end=$(now)
  awk -v l="$label" -v p="$people" -v s="$start" -v e="$end" \
    'BEGIN { t = e - s; printf "  %-34s %8.2f s  %8.1f people/s\n", l, t, p / t }'
  echo "$end - $start" | bc > "$work/last"
}
# loop LABEL SAMPLE TOTAL FILE IDFILE FORMAT: a shell loop of timeline over the first SAMPLE ids, scaled to TOTAL.
loop() {
  local label=$1 sample=$2 total=$3 file=$4 ids=$5 ext=$6 start end
  start=$(now)
  head -n "$sample" "$ids" | while IFS= read -r id; do
    "$bin/yorvane-cli" timeline "$file" "$id" --today 2026-12-14 -o "$work/one.$ext" >/dev/null 2>&1 || true
  done
  end=$(now)
  awk -v l="$label" -v n="$sample" -v p="$total" -v s="$start" -v e="$end" \
    'BEGIN { t = (e - s) / n; printf "  %-34s %8.2f s  %8.1f people/s  (%d people timed, %.3f s each)\n", l, t * p, 1 / t, n, t }'
}

"$bin/yorvane-cli" subjects "$royal" | sed 's/.* : //' > "$work/royal.ids"
"$bin/yorvane-cli" subjects "$large" | sed 's/.* : //' | awk 'NR % 50 == 1 && ++n <= 10000' > "$work/large.ids"
royalCount=$(wc -l < "$work/royal.ids")
largeCount=$(wc -l < "$work/large.ids")

echo "royal92.ged: all $royalCount timelines as .xlsx"
run "timelines --jobs 1" "$royalCount" "$royal" --all --format xlsx --jobs 1
one=$(cat "$work/last")
run "timelines --jobs 2" "$royalCount" "$royal" --all --format xlsx --jobs 2
two=$(cat "$work/last")
echo "  speed-up on two cores: $(echo "scale=2; $one / $two" | bc) x"
loop "shell loop of timeline" 100 "$royalCount" "$royal" "$work/royal.ids" xlsx

echo "$(basename "$large"): $largeCount people (every 50th subject) as .csv"
run "timelines --jobs 1" "$largeCount" "$large" --ids-from "$work/large.ids" --format csv --jobs 1
one=$(cat "$work/last")
run "timelines --jobs 2" "$largeCount" "$large" --ids-from "$work/large.ids" --format csv --jobs 2
two=$(cat "$work/last")
echo "  speed-up on two cores: $(echo "scale=2; $one / $two" | bc) x"
loop "shell loop of timeline" 3 "$largeCount" "$large" "$work/large.ids" csv
