#!/bin/sh
# Builds the receiver-reading benchmark optimised under build/bench-receivers and runs it.
# Usage: bench/receivers/run.sh [receiver counts, default 4000 40000]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build="$root/build/bench-receivers"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target receivers_bench -j3 >/dev/null
exec "$build/receivers_bench" "$@"
