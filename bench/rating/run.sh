#!/bin/sh
# Builds the rating benchmark optimised under build/bench-rating and runs it.
# Usage: bench/rating/run.sh [receiver counts, default 4000 40000]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build="$root/build/bench-rating"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target rating_bench -j2 >/dev/null
exec "$build/rating_bench" "$@"
