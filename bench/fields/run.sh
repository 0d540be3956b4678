#!/bin/sh
# Builds the field-reading benchmark optimised under build/bench-fields and runs it.
# Usage: bench/fields/run.sh [field counts, default 4000 40000]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build="$root/build/bench-fields"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target fields_bench -j3 >/dev/null
exec "$build/fields_bench" "$@"
