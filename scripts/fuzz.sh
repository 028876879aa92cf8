#!/usr/bin/env bash
# Runs the fuzz targets of fuzz/ for a while each and says how many
# executions each made.
#
#   scripts/fuzz.sh [seconds per target, default 300] [target ...]
#
# Builds them with clang (libFuzzer, AddressSanitizer, UndefinedBehavior-
# Sanitizer) in build-fuzz/, runs as many at once as there are processors,
# each from its seed corpus fuzz/corpus/<target>/ (new inputs go to
# build-fuzz/corpus/<target>/). An input that crashes or breaks a property
# is written to build-fuzz/findings/ and the script ends with status 1; add
# it to the seed corpus once it is mended.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-300}"
[ $# -gt 0 ] && shift
if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: clang++ is not installed (scripts/install-deps.sh installs it): no target run"
  exit 0
fi
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in fuzz/*_fuzz.cpp; do
    name="$(basename "$f" _fuzz.cpp)"
    targets+=("$name")
  done
fi

CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DMDC_FUZZ=ON -DMDC_SANITIZE=ON -DMDC_BUILD_TESTS=OFF -DMDC_BUILD_BENCH=OFF \
  >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target "${targets[@]/#/fuzz_}" >/dev/null

export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
mkdir -p build-fuzz/findings
run_one() {
  local name="$1" log="build-fuzz/fuzz-$1.log"
  mkdir -p "build-fuzz/corpus/$name"
  local outcome="no finding"
  if ! "build-fuzz/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 \
      -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="build-fuzz/findings/$name-" \
      "build-fuzz/corpus/$name" "fuzz/corpus/$name" >"$log" 2>&1; then
    outcome="FINDING (see $log and build-fuzz/findings/)"
  fi
  local execs
  execs="$(awk '/stat::number_of_executed_units/ {print $2}' "$log" | tail -1)"
  echo "$name: ${seconds} s, ${execs:-?} executions, $outcome"
  [ "$outcome" = "no finding" ]
}

status=0
pids=()
for name in "${targets[@]}"; do
  run_one "$name" &
  pids+=($!)
  if [ ${#pids[@]} -ge "$(nproc)" ]; then
    wait "${pids[0]}" || status=1
    pids=("${pids[@]:1}")
  fi
done
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
exit $status
