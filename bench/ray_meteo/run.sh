#!/bin/sh
# Builds the meteo ray-tracing benchmark optimised under build/bench-ray-meteo and runs it.
# Usage: bench/ray_meteo/run.sh [calls per case]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build="$root/build/bench-ray-meteo"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target ray_meteo_bench -j4 >/dev/null
exec "$build/ray_meteo_bench" "$@"
