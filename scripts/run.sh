#!/usr/bin/env bash
# Installs what is missing, builds the programs optimised and computes the bundled example
# project (examples/Schiessanlage) twice in the run folder build/run (made afresh): as a point
# run "P BMFR" (receiver result files) and as a raster run "R BMFR" (noise maps), in all four
# modes: BASIC, METEO, FOREST and REFLECT.
# The run folder is also ready for the front end: the programs, the kernel's tables, the front
# end's files ("Version.txt", "Paths.txt" naming build/run/example/Schiessanlage.wlp and the
# kernel, the meteo file lists, the limit values of the rating program) and an untouched copy
# of the project in build/run/example/.
# Prints where the results and logs are and ends with the kernel's exit code (the first
# run that fails ends the script with its code).
set -euo pipefail
cd "$(dirname "$0")/.."
modes=BMFR
root=$(pwd)

bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
# The front end and the other programs are built when the build knows them.
targets=(quarvel_Kernel baldll_kivo)
known=$(cmake --build build --target help)
for program in quarvelLr MultiQuarvel MultiQuarvelR GUIquarvel; do
  if grep -q "^$program:" <<<"$known"; then
    targets+=("$program")
  fi
done
cmake --build build --target "${targets[@]}"

example="$root/examples/Schiessanlage"
run="$root/build/run"
rm -rf "$run"
mkdir -p "$run"

# One program folder, as the programs expect it: the kernel finds PathsQuarvel.txt, its
# tables and the ballistics library beside itself, the front end its own files, the rating
# program its limit values.
cp -R "$example/Programm/." "$run/"
for file in quarvel_Kernel baldll_kivo.so baldll_kivo.txt quarvelLr MultiQuarvel MultiQuarvelR GUIquarvel; do
  if [ -e "build/bin/$file" ]; then
    cp "build/bin/$file" "$run/"
  fi
done

# The front end's choice of kernel and its last project (CR LF, as the front end writes them).
mkdir -p "$run/example"
cp -R "$example/Projekt/." "$run/example/"
printf 'quarvel_Kernel\r\n\r\n' >"$run/Version.txt"
printf '%s\r\n%s\r\n' "$run/example/Schiessanlage.wlp" "$run/quarvel_Kernel" >"$run/Paths.txt"

# The kernel writes beside its project: each run gets its own copy.
status=0
for kind in P R; do
  project="$run/Projekt-$kind"
  mkdir -p "$project"
  cp -R "$example/Projekt/." "$project/"
  echo
  echo "=== quarvel_Kernel $kind $modes: $project/Schiessanlage.wlp"
  set +e
  (cd "$project" && "$run/quarvel_Kernel" "$project/Schiessanlage.wlp" "$kind" "$modes" </dev/null)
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
if [ "$status" -eq 0 ] && [ -x "$run/GUIquarvel" ]; then
  echo
  echo "Front end on the example: $run/GUIquarvel $run/example/Schiessanlage.wlp"
fi
exit "$status"
