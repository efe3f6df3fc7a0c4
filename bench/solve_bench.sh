#!/usr/bin/env bash
# Times `tosk solve` against its peer, the DDS batch table call used directly
# (bench/solve_dds_baseline.cpp), on the same random deals with the same
# threads, and the gain of two threads over one.
#
#   bench/solve_bench.sh [BUILD_DIR] [DEALS]      defaults: build, 1000
#
# Targets: tosk >= 0.9x the baseline's deals/s at each thread count; tosk with
# two threads >= 1.7x tosk with one. Run it on an otherwise idle machine.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
deals=${2:-1000}
tosk="$PWD/$build/tosk"
[ -x "$tosk" ] || { echo "no $tosk: build it first" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
c++ -O2 -std=c++20 bench/solve_dds_baseline.cpp -o "$work/baseline" -ldds
"$work/baseline" write "$deals" 20260101 "$work/deals.PBN"

rate() {  # the deals/s figure of a line
  sed -E 's/.* ([0-9.]+) deals\/s.*/\1/'
}

declare -A base tosk_rate
for threads in 1 2; do
  line=$("$work/baseline" solve "$threads" "$work/deals.PBN" 2>&1 >"$work/base$threads.txt")
  echo "$line"
  base[$threads]=$(echo "$line" | rate)

  start=$(date +%s.%N)
  (cd "$work" && "$tosk" solve deals "solved$threads" --threads "$threads" --quiet 2>/dev/null)
  end=$(date +%s.%N)
  wall=$(echo "$end - $start" | bc -l)
  inner=$(tr -d '\r' <"$work/ravezidiv.txt" | sed -n 's/^Deals solved per second is *\([0-9.]*\).*/\1/p')
  solved=$(tr -d '\r' <"$work/ravezidiv.txt" | sed -n 's/^Number of deals solved is *\([0-9]*\).*/\1/p')
  # The whole process, start-up, reading and writing included.
  tosk_rate[$threads]=$(echo "$solved / $wall" | bc -l)
  printf 'tosk solve: %s deals, %s threads, %.2f s, %.3f deals/s (report: %s)\n' \
    "$solved" "$threads" "$wall" "${tosk_rate[$threads]}" "$inner"

  if ! diff -q <(tr -d '\r' <"$work/solved$threads.PBN" | sed -n 's/^%%!R //p') "$work/base$threads.txt" >/dev/null; then
    echo "tosk solve and the baseline disagree on the tricks" >&2
    exit 1
  fi
done

# The machine's own limit: two single-thread shards side by side, no shared
# library state between them.
start=$(date +%s.%N)
mkdir -p "$work/a" "$work/b"
(cd "$work/a" && "$tosk" solve ../deals ../half1 --shard 1/2 --threads 1 --quiet 2>/dev/null) &
(cd "$work/b" && "$tosk" solve ../deals ../half2 --shard 2/2 --threads 1 --quiet 2>/dev/null) &
wait
end=$(date +%s.%N)
shards=$(echo "$deals / ($end - $start)" | bc -l)
printf 'tosk solve: two 1-thread shards side by side, %.3f deals/s\n' "$shards"

ratio1=$(echo "${tosk_rate[1]} / ${base[1]}" | bc -l)
ratio2=$(echo "${tosk_rate[2]} / ${base[2]}" | bc -l)
gain=$(echo "${tosk_rate[2]} / ${tosk_rate[1]}" | bc -l)
basegain=$(echo "${base[2]} / ${base[1]}" | bc -l)
printf '\ntosk / baseline, 1 thread:  %.3f  (target >= 0.9)\n' "$ratio1"
printf 'tosk / baseline, 2 threads: %.3f  (target >= 0.9)\n' "$ratio2"
printf 'tosk 2 threads / 1 thread:  %.3f  (target >= 1.7; the baseline gains %.3f)\n' "$gain" "$basegain"
printf 'two 1-thread shards / 1 thread: %.3f  (what this machine gives two independent processes)\n' \
  "$(echo "$shards / ${tosk_rate[1]}" | bc -l)"
