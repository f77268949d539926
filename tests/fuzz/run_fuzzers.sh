#!/usr/bin/env bash
# Runs the libFuzzer programs one after another, each for SECONDS (default 600) on one core at the lowest
# priority, over a copy of its seed corpus in WORK (default /tmp/yorvane-fuzz), with the GEDCOM dictionary.
# Usage: tests/fuzz/run_fuzzers.sh BUILD_DIR [SECONDS] [TARGET...]
# BUILD_DIR is a build configured with clang and -DYORVANE_FUZZ=ON. Findings land in WORK/NAME/; the last
# lines of each log give the executions and the coverage.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$(cd "$1" && pwd)
seconds=${2:-600}
shift $(( $# > 1 ? 2 : 1 ))
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(date_key historic_events record_reader load_subjects save_round)
work=${WORK:-/tmp/yorvane-fuzz}
# Each run opens a file with buffers of 256 KB: AddressSanitizer's quarantine of freed memory, 256 MB by
# default, made every run pay for releasing it to the system (four times fewer runs a second).
export ASAN_OPTIONS=${ASAN_OPTIONS:-quarantine_size_mb=16}
for name in "${targets[@]}"; do
  mkdir -p "$work/$name/corpus" "$work/$name/findings"
  cp -n "$here/corpus/$name/"* "$work/$name/corpus/" 2>/dev/null || true
  echo "== $name for ${seconds}s"
  nice -n 19 "$build/bin/${name}_fuzzer" "$work/$name/corpus" -dict="$here/gedcom.dict" \
    -max_total_time="$seconds" -timeout=60 -rss_limit_mb=2048 -max_len=4096 -print_final_stats=1 \
    -artifact_prefix="$work/$name/findings/" > "$work/$name/log" 2>&1 || echo "$name stopped with a finding"
  grep -E '^#[0-9]+ +DONE|stat::number_of_executed_units|cov:' "$work/$name/log" | tail -3
done
