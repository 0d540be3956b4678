#!/usr/bin/env bash
# Installs what is missing, builds the programs optimised and computes the bundled example
# project (examples/Schiessanlage) twice in the run folder build/run (made afresh): as a point
# run "P BMFR" (receiver result files) and as a raster run "R BMFR" (noise maps), in all four
# modes: BASIC, METEO, FOREST and REFLECT.
# The run folder is also ready for the front end: the programs, the kernel's tables, the front
# end's files ("Version.txt", "Paths.txt" naming build/run/example/Schiessanlage.wlp and the
# kernel, the meteo file lists, the limit values of the rating program) and an untouched copy
# of the project in build/run/example/.
# The rating program then turns both runs into rating levels by annex 7 and annex 9 of the
# noise ordinance: receiver points from the point run's day and evening results, noise-map
# grids from the raster run's, with the example's operating data.
# The run folder is laid out as an installation: the front end's default folders for the GIS
# exchange ("GUIimport", "GUIexport", "GUIwlp"), the parameter template of imported projects
# and the weather statistics "MeteoStat" come with it.
# Prints where the results and logs are and ends with the exit code of the first program that
# fails (0 when all succeed).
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
mkdir -p "$run/GUIimport" "$run/GUIexport" "$run/GUIwlp"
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
# Rating levels of both runs, written beside the kernel's results. Day and evening are
# weighted 80 : 20 for annex 7; annex 9 takes both periods as they are.
rate() {
  local name=$1 folder=$2
  shift 2
  echo
  echo "=== quarvelLr $name"
  set +e
  (cd "$folder" && "$run/quarvelLr" "$@" </dev/null)
  status=$?
  set -e
  echo
  echo "Exit code: $status"
}
if [ "$status" -eq 0 ] && [ -x "$run/quarvelLr" ]; then
  points="$run/Projekt-P"
  day="$points/Ausgabe/Resultate/Schiessanlage_Day.wlr"
  evening="$points/Ausgabe/Resultate/Schiessanlage_Eve.wlr"
  grids="$run/Projekt-R/Ausgabe/Resultate"
  for annex in A7 A9; do
    [ "$status" -eq 0 ] || break
    if [ "$annex" = A7 ]; then
      operation="$points/Schiessanlage_BetriebA7.txt"
      weights=(80 20)
      kind=LAFmax
    else
      operation="$points/Schiessanlage_BetriebA9.txt"
      weights=()
      kind=LAE
    fi
    result="$points/Ausgabe/Resultate/Schiessanlage_${annex}p.txt"
    rate "${annex}P" "$points" "${annex}P" "$points/Gebaeude.txt" "$operation" "$day" "$evening" \
      "${weights[@]}" "$result"
    [ "$status" -eq 0 ] || break
    echo "Result:    $result (and .dbf)"
    operation="$run/Projekt-R/$(basename "$operation")"
    result="$grids/Schiessanlage_${annex}r.txt"
    rate "${annex}R" "$run/Projekt-R" "${annex}R" "$operation" "$grids/Schiessanlage_${kind}_Day.wlm" \
      "$grids/Schiessanlage_${kind}_Eve.wlm" "${weights[@]}" "$result"
    [ "$status" -eq 0 ] || break
    echo "Result:    $result (ESRI ASCII grid)"
  done
fi
if [ "$status" -eq 0 ] && [ -x "$run/GUIquarvel" ]; then
  echo
  echo "Front end on the example: $run/GUIquarvel $run/example/Schiessanlage.wlp"
fi
exit "$status"
