#!/usr/bin/env bash
# Times `tosk dealer` against Debian's `dealer` on the same scripts and prints the
# speed ratios per thread, two threads against one, and the peak memory.
#
#   bench/dealer_vs_dealer.sh [path/to/tosk]      (default: build/tosk)
#   REPEAT=3 bench/dealer_vs_dealer.sh            (best of 3 runs per measurement)
#   CALLGRIND=1 bench/dealer_vs_dealer.sh         (also instruction counts, 1/10 of the work)
#
# Work 1: generate 1000000, action average hcp(north). Target: >= 8x dealer per thread.
# Work 2: the same with 44 frequency actions (HCP, four suit lengths, four suit HCP,
#         losers and controls of every seat). Target: >= 6x.
# Work 3: North 15-17 HCP balanced, produce 100000. Target: >= 10x.
# Threads: work 1 and 3 on two threads against one. Target: >= 1.7x (needs two idle cores).
# Memory: the peak resident set of every run. Target: < 20 MB.
set -euo pipefail
cd "$(dirname "$0")/.."

source bench/lib.sh
find_tosk "${1:-build/tosk}"
find_dealer
repeat=${REPEAT:-2}
work_dir_in "${TMPDIR:-/tmp}" dealer-bench
cd "$work"

cat > average.dl <<'DL'
generate 1000000
action average hcp(north)
DL
{
  echo "generate 1000000"
  echo "action"
  sep=""
  for seat in north east south west; do
    for e in "hcp($seat), 0, 37" "spades($seat), 0, 13" "hearts($seat), 0, 13" "diamonds($seat), 0, 13" \
             "clubs($seat), 0, 13" "hcp($seat, spades), 0, 10" "hcp($seat, hearts), 0, 10" \
             "hcp($seat, diamonds), 0, 10" "hcp($seat, clubs), 0, 10" "loser($seat), 0, 12" \
             "control($seat), 0, 12"; do
      printf '%s  frequency (%s)' "$sep" "$e"
      sep=$',\n'
    done
  done
  echo
} > frequencies.dl
cat > notrump.dl <<'DL'
generate 100000000
produce 100000
condition hcp(north) >= 15 && hcp(north) <= 17 && shape(north, any 4333 + any 4432 + any 5332)
action average hcp(south)
DL

machine_line
peak=0
for work_name in average frequencies notrump; do
  best_of "$repeat" "$dealer" -s 1 "$work_name.dl"
  dealer_wall=$best_wall dealer_cpu=$best_cpu
  best_of "$repeat" "$tosk" dealer -s 1 --threads 1 "$work_name.dl"
  one_wall=$best_wall one_cpu=$best_cpu
  peak=$(max "$peak" "$peak_kb")
  best_of "$repeat" "$tosk" dealer -s 1 --threads 2 "$work_name.dl"
  two_wall=$best_wall two_cpu=$best_cpu
  peak=$(max "$peak" "$peak_kb")
  # On a busy machine two threads cannot show their wall-clock gain; the CPU
  # seconds they spend against one thread's tell what they would give on two
  # idle cores (2 x one / two).
  printf '%-12s dealer %7ss  tosk 1 thread %7ss (%sx wall, %sx cpu)  2 threads %7ss (%sx one; cpu %ss, %sx on idle cores)\n' \
    "$work_name" "$(fmt "$dealer_wall")" "$(fmt "$one_wall")" "$(ratio "$dealer_wall" "$one_wall")" \
    "$(ratio "$dealer_cpu" "$one_cpu")" "$(fmt "$two_wall")" "$(ratio "$one_wall" "$two_wall")" \
    "$(fmt "$two_cpu")" "$(ratio "$(echo "2 * $one_cpu" | bc -l)" "$two_cpu")"
done
echo "peak memory of tosk dealer: $((peak / 1024)) MB"

if [[ -n ${CALLGRIND:-} ]]; then
  # Instructions do not depend on the load: a tenth of each work under callgrind.
  for work_name in average frequencies notrump; do
    sed -e 's/^generate 1000000$/generate 100000/' -e 's/^produce 100000$/produce 10000/' "$work_name.dl" > small.dl
    count() {
      valgrind --tool=callgrind --callgrind-out-file="$work/cg.out" "$@" >/dev/null 2>"$work/cg.err"
      grep -E '^summary:' "$work/cg.out" | awk '{print $2}'
    }
    d=$(count "$dealer" -s 1 small.dl)
    t=$(count "$tosk" dealer -s 1 --threads 1 small.dl)
    printf '%-12s instructions: dealer %s  tosk %s  (%sx)\n' "$work_name" "$(commas "$d")" "$(commas "$t")" "$(ratio "$d" "$t")"
  done
fi
