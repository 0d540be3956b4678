#!/usr/bin/env bash
# Rebuilds the example project's map picture examples/Schiessanlage/Projekt/Kartenbild.tif from
# its height grid (needs libtiff-dev and libgeotiff-dev, as the build does). The picture is
# committed; run this only after the grid changed.
set -euo pipefail
cd "$(dirname "$0")/.."
tool=$(mktemp -d)
trap 'rm -rf "$tool"' EXIT
c++ -std=c++20 -O2 -Wall -Wextra -I/usr/include/geotiff gui/core/tests/support/MakeKartenbild.cpp \
  -o "$tool/make_kartenbild" -lgeotiff -ltiff
project=examples/Schiessanlage/Projekt
"$tool/make_kartenbild" "$project/Gelaende.txt" "$project/Kartenbild.tif" 2 2
echo "Written: $project/Kartenbild.tif"
