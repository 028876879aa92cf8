#!/usr/bin/env bash
# Installs what is missing, builds and runs every test in build/, then builds
# the same tests with AddressSanitizer and UndefinedBehaviorSanitizer in
# build-asan/ and runs them there too; both runs replay the fuzz corpora.
# Last, the plain layers are cross-built for Windows and tested under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
(cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)")

werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
# Also set for the test discovery that runs while building.
export LSAN_OPTIONS="suppressions=$(pwd)/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMDC_SANITIZE=ON \
  -DMDC_BUILD_BENCH=OFF -DMDC_WERROR="$werror" >/dev/null
cmake --build build-asan -j"$(nproc)"
(cd build-asan && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)")

scripts/test-windows.sh
