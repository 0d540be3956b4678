#!/usr/bin/env bash
# Installs what is missing, builds optimised and runs what exists of the system.
# Until the kernel exists this runs the optimised build's tests.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build
ctest --test-dir build --output-on-failure -j "$(nproc)"
