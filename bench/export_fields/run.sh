#!/bin/sh
# Builds the export benchmark optimised under build/bench-export-fields and runs it.
# Usage: bench/export_fields/run.sh [field counts, default 3000 10000 30000 60000]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build="$root/build/bench-export-fields"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target export_fields_bench -j3 >/dev/null
if [ $# -eq 0 ]; then
  set -- 3000 10000 30000 60000
fi
exec "$build/export_fields_bench" "$@"
