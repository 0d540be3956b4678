#!/bin/sh
# Builds the pair-calculation benchmark optimised under build/bench-dremo-pairs and runs it.
# Usage: bench/dremo_pairs/run.sh [pairs per job]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build="$root/build/bench-dremo-pairs"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target dremo_pairs_bench -j4 >/dev/null
exec "$build/dremo_pairs_bench" "$@"
