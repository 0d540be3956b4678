#!/usr/bin/env bash
# Benchmark of the kernel's job threads (not a test, not run by CI): a synthetic noise-map
# project made from the example's files (101 x 101 cells, 10 weapon sources, 6 weather
# situations; with --small 21 x 21 cells, 2 sources, 2 situations) is computed with
# "R BM" once with MaxThreads 1 and once with all processors. Prints both wall times, the
# speed-up against the goal of 0.9 x processors, and whether the .wlm layers of both runs
# are identical (else their first difference).
#
#   bash bench/bench.sh [--small]
set -euo pipefail
export LC_ALL=C
cd "$(dirname "$0")/.."
root=$(pwd)

cells=101 sources=10 situations=6
if [ "${1:-}" = "--small" ]; then
  cells=21 sources=2 situations=2
fi
cpus=$(nproc)

if [ ! -x build/bin/quarvel_Kernel ] || [ ! -f build/bin/baldll_kivo.so ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
  cmake --build build --target quarvel_Kernel baldll_kivo
fi

example="$root/examples/Schiessanlage"
work="$root/build/bench-$(date +%Y%m%d-%H%M%S)"
mkdir -p "$work/Programm"
cp -R "$example/Programm/." "$work/Programm/"
cp build/bin/quarvel_Kernel build/bin/baldll_kivo.so build/bin/baldll_kivo.txt "$work/Programm/"

M=$(printf '\250')   # the project files' marker byte

# The project: the example's global data, receivers and obstacles; generated sources, noise
# map and weather situations. Coordinates are LV95 inside the example's terrain.
make_project() {
  local dir=$1
  mkdir -p "$dir"
  cp -R "$example/Projekt/." "$dir/"
  local wlp="$dir/Schiessanlage.wlp"
  local src="$example/Projekt/Schiessanlage.wlp"
  {
    # Everything up to the sources, as the example has it.
    awk -v g="${M}${M}${M}Quelle" '$0 == g "\r" { exit } { print }' "$src"
    printf '%s\r\n' "${M}${M}${M}Quelle" "${M}N${M}	$sources"
    awk -v n="$sources" -v m="$M" 'BEGIN {
      split("GP90 PI09 SL05", weapon, " ")
      for (i = 0; i < n; i++) {
        x = 2612500 + 40 * (i % 5); y = 1198420 + 60 * int(i / 5)
        w = weapon[i % 3 + 1]
        tx = (w == "GP90") ? x + 300 : (w == "PI09") ? x + 25 : x
        printf "\r\n%s%sQuelle\r\n", m, m
        printf "%sName%s\tBank %02d%s\r\n", m, m, i + 1, m
        printf "#%sBemerkung%s\t%s\r\n", m, m, m
        printf "%sKoor%s\t%d\t%d\t1.2\r\n", m, m, x, y
        printf "%sZiel%s\t%d\t%d\t 1\r\n", m, m, tx, y
        printf "%sWaffe%s\t%s%s\r\n", m, m, w, m
      }
      printf "\r\n\r\n"
    }'
    # Shooting houses, screens and obstacles of the example.
    awk -v a="${M}${M}${M}Sch" -v b="${M}${M}${M}L" '
      index($0, a) == 1 { on = 1 } index($0, b) == 1 { on = 0 } on { print }' "$src"
    awk -v n="$cells" -v m="$M" 'BEGIN {
      x0 = 2612200; y0 = 1198100; side = 10 * n
      printf "%s%s%sL\344rmkarte\r\n%sN%s\t1\r\n\r\n%s%sL\344rmkarte\r\n", m, m, m, m, m, m, m
      printf "%sName%s\tBenchmark%s\r\n#%sBemerkung%s\t%s\r\n", m, m, m, m, m, m
      printf "%sRaster%s\t10\r\n%sH\374Boden%s\t 4\r\n%sKoor%s\t5\r\n", m, m, m, m, m, m
      printf "\t%d\t%d\r\n\t%d\t%d\r\n\t%d\t%d\r\n\t%d\t%d\r\n\t%d\t%d\r\n\r\n\r\n",
             x0, y0, x0 + side, y0, x0 + side, y0 + side, x0, y0 + side, x0, y0
    }'
    awk -v n="$situations" -v m="$M" 'BEGIN {
      split("Mitwind.mvp Gegenwind.mvp Neutral.mvp", file, " ")
      printf "%s%s%sMeteosituation\r\n%sN%s\t%d\r\n", m, m, m, m, m, n
      for (i = 0; i < n; i++) {
        printf "\r\n%s%sMeteosituation\r\n", m, m
        printf "%sName%s\tWetter%d%s\r\n#%sBemerkung%s\t%s\r\n", m, m, i + 1, m, m, m, m
        printf "%sMeteoFile%s\t%s%s\r\n", m, m, file[i % 3 + 1], m
        printf "%sWindrichtung%s\t%d\r\n", m, m, (360 / n) * i
        printf "%sHaeuf_Tag%s\t%.6g\r\n%sHaeuf_Abend%s\t%.6g\r\n%sHaeuf_Nacht%s\t 0\r\n",
               m, m, 1 / n, m, m, 1 / n, m, m
        printf "%sTemp_10m%s\t15\r\n%sRF_10m%s\t70\r\n", m, m, m, m
      }
    }'
  } > "$wlp"
}

# The parameter file with MaxThreads set.
set_threads() {
  awk -v t="$2" 'BEGIN { done = 0 }
    toupper($1) == "MAXTHREADS" { printf "MaxThreads     %d\r\n", t; done = 1; next }
    { print }
    END { if (!done) printf "MaxThreads     %d\r\n", t }' "$1" > "$1.new"
  mv "$1.new" "$1"
}

run_kernel() {
  local dir=$1 start end status
  start=$(date +%s.%N)
  set +e
  (cd "$dir" && "$work/Programm/quarvel_Kernel" "$dir/Schiessanlage.wlp" R BM </dev/null \
     >"$dir/kernel.out" 2>&1)
  status=$?
  set -e
  end=$(date +%s.%N)
  if [ "$status" -ne 0 ]; then
    echo "quarvel_Kernel failed with exit code $status in $dir (see kernel.out and the logs)" >&2
    exit "$status"
  fi
  awk -v a="$start" -v b="$end" 'BEGIN { printf "%.2f", b - a }'
}

# The layers of a noise map: from the first source line to the appended input files.
layers() {
  awk -v q="${M}Quelle${M}" 'index($0, q) == 1 { on = 1 } on && $0 == "\r" { exit } on { print }' "$1"
}

make_project "$work/Threads-1"
make_project "$work/Threads-$cpus"
set_threads "$work/Threads-1/Parameter.txt" 1
set_threads "$work/Threads-$cpus/Parameter.txt" "$cpus"

echo "Benchmark: $cells x $cells cells, $sources weapon sources, $situations weather situations, R BM"
t1=$(run_kernel "$work/Threads-1")
echo "MaxThreads 1:        $t1 s"
tn=$(run_kernel "$work/Threads-$cpus")
echo "MaxThreads $cpus:        $tn s"
awk -v a="$t1" -v b="$tn" -v p="$cpus" 'BEGIN {
  s = (b > 0) ? a / b : 0; goal = 0.9 * p
  printf "Speed-up:            %.2f (goal %.2f = 0.9 x %d processors): %s\n", s, goal, p,
         (s >= goal) ? "reached" : "not reached"
}'

same=1
for f in "$work/Threads-1"/Ausgabe/Resultate/*.wlm; do
  name=$(basename "$f")
  g="$work/Threads-$cpus/Ausgabe/Resultate/$name"
  if [ ! -f "$g" ]; then
    echo "Missing in the run with $cpus threads: $name"; same=0; continue
  fi
  if ! cmp -s <(layers "$f") <(layers "$g"); then
    same=0
    echo "Layers differ in $name; first difference:"
    diff <(layers "$f") <(layers "$g") | head -4
  fi
done
if [ "$same" -eq 1 ]; then
  echo "Layers of the .wlm files: identical"
fi
echo "Work folder: $work"
