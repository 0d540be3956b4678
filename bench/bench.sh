#!/usr/bin/env bash
# Benchmark of the kernel's job threads (not a test, not run by CI): a synthetic noise-map
# project made from the example's files (101 x 101 cells, 10 weapon sources, 6 weather
# situations; with --small 21 x 21 cells, 2 sources, 2 situations) is computed with "R BM"
# at MaxThreads 1, 2, 4, 8 ... up to the processors there are (and at their number). Prints
# each wall time with its speed-up against the 1-thread run, the goal of 0.9 x processors,
# the share of the process's processor time spent by its main thread, the machine's load,
# and whether the .wlm layers of every run are identical to those of the 1-thread run (else
# their first difference). See bench/README.md.
#
#   bash bench/bench.sh [--small] [--threads "1 8"] [--repeat n]
#
# Each thread count runs `--repeat` times (default 1, with --small 5) and the fastest run
# counts: a run of a second or less moves by a tenth with whatever else the machine does.
set -euo pipefail
export LC_ALL=C
cd "$(dirname "$0")/.."
root=$(pwd)

cells=101 sources=10 situations=6
cpus=$(nproc)
counts=""
repeat=""
small=0
while [ $# -gt 0 ]; do
  case "$1" in
    --small) cells=21 sources=2 situations=2 small=1 ;;
    --threads) counts=$2; shift ;;
    --repeat) repeat=$2; shift ;;
    *) echo "usage: bash bench/bench.sh [--small] [--threads \"1 2 ...\"] [--repeat n]" >&2; exit 2 ;;
  esac
  shift
done
if [ -z "$repeat" ]; then
  repeat=1
  [ "$small" -eq 0 ] || repeat=5
fi
case "$repeat" in
  ''|*[!0-9]*|0) echo "--repeat needs a whole number above 0" >&2; exit 2 ;;
esac
if [ -z "$counts" ]; then
  n=1
  while [ "$n" -lt "$cpus" ]; do counts="$counts $n"; n=$((n * 2)); done
  counts="$counts $cpus"
fi
case " $counts " in
  *" 1 "*) ;;
  *) counts="1 $counts" ;;   # the speed-ups are against the 1-thread run
esac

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

# Runs the kernel in $1; prints "wall-seconds main-thread-share" (the share of the
# process's processor time spent by its main thread, sampled from /proc every 0.05 s until
# the end; "-" when no sample was taken).
run_kernel() {
  local dir=$1 start end status pid main="" total="" t
  start=$(date +%s.%N)
  (cd "$dir" && exec "$work/Programm/quarvel_Kernel" "$dir/Schiessanlage.wlp" R BM </dev/null \
     >"$dir/kernel.out" 2>&1) &
  pid=$!
  local -a f g
  # The pause between samples reads from a pipe that never delivers: a `sleep` process
  # every 50 ms would start on a processor the kernel's threads need (it cost a sixth of
  # the 8-thread time).
  local tick
  exec {tick}<> <(:)
  while kill -0 "$pid" 2>/dev/null; do
    # Fields 14 and 15 of stat: user and system time, of the main thread in task/<pid>
    # (read without starting a process, so that the samples can come often).
    if read -r -a f <"/proc/$pid/task/$pid/stat" 2>/dev/null &&
       read -r -a g <"/proc/$pid/stat" 2>/dev/null && [ "${#f[@]}" -gt 15 ]; then
      main=$((f[13] + f[14])) total=$((g[13] + g[14]))
    fi
    read -r -t 0.05 -u "$tick" _ || true
  done
  exec {tick}>&-
  set +e
  wait "$pid"
  status=$?
  set -e
  end=$(date +%s.%N)
  if [ "$status" -ne 0 ]; then
    echo "quarvel_Kernel failed with exit code $status in $dir (see kernel.out and the logs)" >&2
    exit "$status"
  fi
  awk -v a="$start" -v b="$end" -v m="$main" -v t="$total" 'BEGIN {
    share = (m != "" && t > 0) ? sprintf("%.0f %%", 100 * m / t) : "-"
    printf "%.2f %s", b - a, share
  }'
}

# The layers of a noise map: from the first source line to the appended input files.
layers() {
  awk -v q="${M}Quelle${M}" 'index($0, q) == 1 { on = 1 } on && $0 == "\r" { exit } on { print }' "$1"
}

echo "Benchmark: $cells x $cells cells, $sources weapon sources, $situations weather situations, R BM" \
     "(fastest of $repeat run(s) per thread count)"
echo "Machine: $cpus processors; load before: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-12s %10s %9s %12s\n' "MaxThreads" "time (s)" "speed-up" "main thread"
t1=""
for n in $counts; do
  make_project "$work/Threads-$n"
  set_threads "$work/Threads-$n/Parameter.txt" "$n"
  tn="" share=""
  for ((k = 0; k < repeat; k++)); do
    result=$(run_kernel "$work/Threads-$n") || exit 1
    read -r tk sk <<<"$result"
    if [ -z "$tn" ] || awk -v a="$tk" -v b="$tn" 'BEGIN { exit !(a < b) }'; then
      tn=$tk share=$sk
    fi
  done
  [ -n "$t1" ] || t1=$tn
  awk -v n="$n" -v a="$t1" -v b="$tn" -v s="$share" 'BEGIN {
    printf "%-12s %10.2f %9.2f %12s\n", n, b, (b > 0) ? a / b : 0, s
  }'
  last=$tn lastn=$n
done
echo "Load after: $(cut -d' ' -f1-3 /proc/loadavg)"
# The goal: 0.9 x processors (7.2 on 8; 6.5 on 8 accepted), with --small 0.5 x processors
# (4 on 8), where reading the inputs and writing the results weigh more.
awk -v a="$t1" -v b="$last" -v n="$lastn" -v p="$cpus" -v small="$small" 'BEGIN {
  s = (b > 0) ? a / b : 0
  factor = small ? 0.5 : 0.9
  goal = factor * p
  accepted = small ? goal : 6.5 / 8 * p
  if (n != p) {
    printf "Speed-up at %d threads: %.2f (the goal of %.1f x %d processors needs a run with %d)\n",
           n, s, factor, p, p
  } else {
    verdict = (s >= goal) ? "reached" : (s >= accepted) ? "accepted" : "not reached"
    if (accepted < goal) {
      printf "Speed-up at %d threads: %.2f (goal %.2f = %.1f x %d processors, accepted from %.2f): %s\n",
             n, s, goal, factor, p, accepted, verdict
    } else {
      printf "Speed-up at %d threads: %.2f (goal %.2f = %.1f x %d processors): %s\n", n, s, goal,
             factor, p, verdict
    }
  }
}'

same=1
for n in $counts; do
  [ "$n" != 1 ] || continue
  for f in "$work/Threads-1"/Ausgabe/Resultate/*.wlm; do
    name=$(basename "$f")
    g="$work/Threads-$n/Ausgabe/Resultate/$name"
    if [ ! -f "$g" ]; then
      echo "Missing in the run with $n threads: $name"; same=0; continue
    fi
    if ! cmp -s <(layers "$f") <(layers "$g"); then
      same=0
      echo "Layers differ in $name with $n threads; first difference:"
      diff <(layers "$f") <(layers "$g") | head -4
    fi
  done
done
if [ "$same" -eq 1 ]; then
  echo "Layers of the .wlm files: identical at every thread count"
fi
echo "Work folder: $work"
