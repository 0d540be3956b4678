#!/bin/sh
# Builds the page-change benchmark optimised under build/bench-page-change and runs it on the
# display of DISPLAY; without one on an X virtual frame buffer of its own with the window
# manager openbox (both ended at the end), as the front end's display tests run.
# Usage: bench/page_change/run.sh [receiver counts, default 5000 50000]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build="$root/build/bench-page-change"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target page_change_bench -j3 >/dev/null
if [ -n "${DISPLAY:-}" ]; then
  exec "$build/page_change_bench" "$@"
fi
if ! command -v Xvfb >/dev/null 2>&1; then
  echo "no DISPLAY and no Xvfb: the front end runs offscreen" >&2
  QT_QPA_PLATFORM=offscreen exec "$build/page_change_bench" "$@"
fi
# Xvfb picks a free display and writes its number to the pipe once it accepts clients.
fifo=$(mktemp -u /tmp/quarvel-page-change-XXXXXX)
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$fifo" 2>/dev/null &
xvfb=$!
read -r number <"$fifo"
rm -f "$fifo"
DISPLAY=":$number"
export DISPLAY
wm=""
if command -v openbox >/dev/null 2>&1; then
  openbox --sm-disable >/dev/null 2>&1 &
  wm=$!
  sleep 1
fi
status=0
"$build/page_change_bench" "$@" || status=$?
[ -z "$wm" ] || kill "$wm" 2>/dev/null || true
kill "$xvfb" 2>/dev/null || true
wait 2>/dev/null || true
exit "$status"
