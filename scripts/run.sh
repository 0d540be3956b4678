#!/usr/bin/env bash
# Installs what is missing, builds the calculation kernel optimised and computes the bundled
# example project (examples/Schiessanlage) twice in a fresh run folder under build/: as a
# point run "P BMFR" (receiver result files) and as a raster run "R BMFR" (noise maps), in all
# four modes: BASIC, METEO, FOREST and REFLECT.
# Prints where the results and logs are and ends with the kernel's exit code (the first
# run that fails ends the script with its code).
set -euo pipefail
cd "$(dirname "$0")/.."
modes=BMFR
root=$(pwd)

bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build --target quarvel_Kernel baldll_kivo

example="$root/examples/Schiessanlage"
run="$root/build/run-$(date +%Y%m%d-%H%M%S)"
while [ -e "$run" ]; do run="$run-1"; done
mkdir -p "$run"

# The kernel finds PathsQuarvel.txt and its tables in its own folder (the folder of the
# program file) and the ballistics library beside itself: one program folder per run folder.
prog="$run/Programm"
mkdir -p "$prog"
cp -R "$example/Programm/." "$prog/"
cp build/bin/quarvel_Kernel "$prog/"
cp build/bin/baldll_kivo.so build/bin/baldll_kivo.txt "$prog/"

# The kernel writes beside its project: each run gets its own copy.
status=0
for kind in P R; do
  project="$run/Projekt-$kind"
  mkdir -p "$project"
  cp -R "$example/Projekt/." "$project/"
  echo
  echo "=== quarvel_Kernel $kind $modes: $project/Schiessanlage.wlp"
  set +e
  (cd "$project" && "$prog/quarvel_Kernel" "$project/Schiessanlage.wlp" "$kind" "$modes" </dev/null)
  status=$?
  set -e
  echo
  echo "Exit code: $status"
  echo "Results:   $project/Ausgabe/Resultate/"
  echo "Logs:      $project/Ausgabe/Log/"
  if [ -d "$project/Ausgabe/Resultate" ]; then
    find "$project/Ausgabe/Resultate" -maxdepth 1 -type f \( -name '*.wlr' -o -name '*.wlm' \) \
      | sort | sed 's/^/           /'
  fi
  if [ "$status" -ne 0 ]; then
    break
  fi
done
exit "$status"
