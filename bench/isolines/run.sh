#!/bin/sh
# Builds the contour-tracing benchmark optimised under build/bench-isolines and runs it.
# Usage: bench/isolines/run.sh [grid side, default 2000]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build="$root/build/bench-isolines"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target isolines_bench -j4 >/dev/null
exec "$build/isolines_bench" "$@"
