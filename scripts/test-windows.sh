#!/usr/bin/env bash
# Cross-builds the plain layers (files, records, figures, fixtures, the demo
# maker) for 64-bit Windows with mingw-w64, and runs their tests under Wine in
# a Windows environment of its own (build-windows/wine-prefix). The windows
# themselves need Qt for Windows, which is not built here.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh g++-mingw-w64-x86-64-posix wine64
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
# Optimised without debug information: static programs link much faster.
echo "== Windows build of the plain layers (mingw-w64), tests under Wine"
cmake -S . -B build-windows \
  -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 \
  -DMDC_WITH_QT=OFF \
  -DMDC_GTEST_FROM_SOURCE=ON -DMDC_WERROR="$werror" >/dev/null
cmake --build build-windows -j"$(nproc)"
export WINEPREFIX="$PWD/build-windows/wine-prefix" WINEDEBUG=-all
# No Mono or Gecko install prompts, no window: the tests are console programs.
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY
wine cmd /c exit >/dev/null 2>&1 || true  # makes the environment once
cd build-windows
ctest --output-on-failure -j"$(nproc)"
cd ..

# The demo maker under Wine writes the same shop as on this system: the
# monitor here shows both folders alike, cell for cell.
if [ -x build/tools/screen-snapshot ] && [ -x build/tools/make-demo-data ]; then
  moment="2026-12-11 18:00:00"
  work="$(mktemp -d)"
  trap 'rm -rf "$work"' EXIT
  wine build-windows/tools/make-demo-data.exe "$(winepath -w "$work/windows")" "$moment" >/dev/null
  build/tools/make-demo-data "$work/here" "$moment" >/dev/null
  # The two shops are made a few seconds apart, and the remote registers'
  # screen shows the time of a restored file: both get the same times, so
  # that a minute turning between the two makings is not a difference.
  find "$work/windows" "$work/here" -exec touch -h -d "$moment" {} +
  for shop in windows here; do
    QT_QPA_PLATFORM=offscreen build/tools/screen-snapshot "$work/$shop" "$moment" "$work/$shop-shots" >/dev/null
  done
  differing=0
  for tsv in "$work"/here-shots/*.tsv; do
    cmp -s "$tsv" "$work/windows-shots/$(basename "$tsv")" || { echo "differs: $(basename "$tsv")"; differing=1; }
  done
  if [ "$differing" -ne 0 ]; then
    echo "The demo shop made under Wine is not shown alike." >&2
    exit 1
  fi
  echo "The demo shop made under Wine is shown alike, cell for cell ($(ls "$work"/here-shots/*.tsv | wc -l) screens)."
fi
