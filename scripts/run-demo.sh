#!/usr/bin/env bash
# Installs what the demo needs when it is missing, builds only the demo's
# programs into build/ (the monitor, the demo maker, the point-of-sale
# writer and the demo shop's own programs: no tests, no benchmarks), makes
# the demo data folder when there is none (demo-data/), copies the demo's
# programs into it and starts the monitor there, with demo-data/Bureau as
# its desktop. The point-of-sale writer adds sales beside it (20 tickets a
# minute, some on the remote registers) until the run command ends: while
# the monitor has handed over to the point-of-sale stand-in, and after it
# was started again from there, the demo goes on.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --demo
root="$(pwd)"
if [ ! -f build/CMakeCache.txt ]; then
  # A first build for the demo leaves the tests and benchmarks out; the
  # test command turns them on in the same folder.
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DMDC_BUILD_TESTS=OFF -DMDC_BUILD_BENCH=OFF >/dev/null
fi
cmake --build build -j"$(nproc)" --target demo
demo="$root/demo-data"
if [ ! -d "$demo" ]; then
  mkdir -p "$demo"
  build/tools/make-demo-data "$demo"
fi

# The demo's programs go into the demo folder only, and only a marked one:
# the unpacker and the point-of-sale stand-in beside the data, the restore
# tool in each register folder (where "mp dist" starts it).
if [ -f "$demo/DEMONSTRATION.TXT" ]; then
  programs="$root/build/tools/demo_programs"
  install -m 755 "$programs/durnak02.exe" "$programs/zolvin_caisse.exe" "$demo/"
  for folder in "$demo"/*/; do
    if ls "$folder" | grep -qix 'w_cai028.wdo'; then
      install -m 755 "$programs/kervadol.exe" "$folder"
    fi
  done
else
  echo "run-demo: $demo holds no DEMONSTRATION.TXT: the demo's programs are not copied there" >&2
fi

writer_pid=""
stop_writer() {
  if [ -n "$writer_pid" ]; then
    kill -TERM "$writer_pid" 2>/dev/null || true
    wait "$writer_pid" 2>/dev/null || true
    writer_pid=""
  fi
}
trap stop_writer EXIT
# It refuses a folder the demo maker did not mark, and says so.
build/tools/pos-writer --rate "${DEMO_SALES_PER_MINUTE:-20}" --remote "$demo" 9>&- &
writer_pid=$!

# Every program of the demo session inherits descriptor 9, which holds a
# shared lock: the monitor, the point-of-sale stand-in it hands over to, and
# the monitor started again from there. Once the first monitor has ended,
# an exclusive lock is granted only when all of them have ended too.
session="$(mktemp "${TMPDIR:-/tmp}/moniteur-demo.XXXXXX")"
exec 9>"$session"
flock -s 9
(cd "$demo" && XDG_DESKTOP_DIR="$demo/Bureau" "$root/build/app/moniteur-caisses") || true
exec 9>&-
flock -x "$session" true
rm -f "$session"
