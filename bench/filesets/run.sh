#!/bin/sh
# Builds the benchmark of set records optimised under build/bench-filesets and runs it.
# Usage: bench/filesets/run.sh [member counts, default 4000 40000]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build="$root/build/bench-filesets"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target filesets_bench -j2 >/dev/null
exec "$build/filesets_bench" "$@"
