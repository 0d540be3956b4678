#!/bin/sh
# Builds the value-reading benchmark optimised under build/bench-values and runs it.
# Usage: bench/values/run.sh [value counts, default 4000 40000]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build="$root/build/bench-values"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target values_bench -j3 >/dev/null
exec "$build/values_bench" "$@"
