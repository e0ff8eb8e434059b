#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs them, niced, at most three at a
# time. New inputs go to a scratch corpus; crashes go to fuzz/crashes/<target>/, where
# the replay test picks them up.
#
#   scripts/fuzz.sh [TARGET|all] [SECONDS]    (default: every target, 600 s each)
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
. scripts/sanitizer_value.sh

target=${1:-all}
seconds=${2:-600}
if [ "$target" = all ]; then
  targets=(qvz_reader gateway_answer control_file ir_mark_boxes command_line collection_text forms_data
    template module_version script_compiler stored_program filing_text consumer_fields registry
    form_set metafile_player protax_import sol6_import csm_import)
else
  targets=("$target")
fi

build=${LOMUX_FUZZ_BUILD_DIR:-build/fuzz}
# Optimised as fuzzers usually are, with the assertions kept.
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DLOMUX_FUZZ=ON \
  -DLOMUX_BUILD_TESTS=OFF -DLOMUX_BUILD_BENCHMARKS=OFF -DCMAKE_CXX_FLAGS="-O1 -g"
cmake --build "$build" --target "${targets[@]/#/fuzz_}"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
suppressions=$(sanitizer_value "$PWD/scripts/lsan.supp")
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$suppressions}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
logs="$build/fuzz-logs"
mkdir -p "$logs"

run() {
  local target=$1
  local scratch="$build/fuzz-corpus/$target"
  local dict=()
  mkdir -p "$scratch" "fuzz/crashes/$target"
  [ -f "fuzz/$target.dict" ] && dict=(-dict="fuzz/$target.dict")
  # A hive file is at least eight database pages.
  local maxLength=4096
  [ "$target" = registry ] && maxLength=16384
  # Output of the code under test (error reports on stderr) would drown the log.
  nice -n 10 "$build/fuzz/fuzz_$target/fuzz_$target" "${dict[@]}" \
    -max_total_time="$seconds" -max_len="$maxLength" -timeout=5 -rss_limit_mb=2048 \
    -close_fd_mask=3 -print_final_stats=1 \
    -artifact_prefix="fuzz/crashes/$target/" \
    "$scratch" "fuzz/corpus/$target" >"$logs/$target.log" 2>&1
}

status=0
running=0
for target in "${targets[@]}"; do
  run "$target" &
  running=$((running + 1))
  if [ "$running" -eq 3 ]; then
    wait -n || status=1
    running=$((running - 1))
  fi
done
while [ "$running" -gt 0 ]; do
  wait -n || status=1
  running=$((running - 1))
done

for target in "${targets[@]}"; do
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$logs/$target.log" | grep -o '[0-9]*$' || true)
  echo "$target: ${runs:-no final stats} runs (log $logs/$target.log)"
done
exit "$status"
