#!/usr/bin/env bash
# Installs what is missing, builds, makes the demo data folder when there is
# none (demo-data/), and starts the monitor in it, with the point-of-sale
# writer adding sales beside it (20 tickets a minute, some on the remote
# registers) until the monitor ends.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
root="$(pwd)"
demo="$root/demo-data"
if [ ! -d "$demo" ]; then
  mkdir -p "$demo"
  if [ -x build/tools/make-demo-data ]; then
    build/tools/make-demo-data "$demo"
  fi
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
if [ -x build/tools/pos-writer ]; then
  # It refuses a folder the demo maker did not mark, and says so.
  build/tools/pos-writer --rate "${DEMO_SALES_PER_MINUTE:-20}" --remote "$demo" &
  writer_pid=$!
fi
cd "$demo"
"$root/build/app/moniteur-caisses"
