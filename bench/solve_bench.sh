#!/usr/bin/env bash
# Times `tosk solve` against its peer, the DDS batch table call used directly
# (bench/solve_dds_baseline.cpp), on the same random deals with the same
# threads, the gain of two threads over one, and how soon Ctrl-C ends a run.
#
#   bench/solve_bench.sh [BUILD_DIR] [DEALS] [ROUNDS]    defaults: build, 1000, 5
#
# The deals are split into ROUNDS files; every round runs all five set-ups on
# its file one after the other, so that a change in the machine's load during
# the bench falls on all of them alike. Figures are totals over the rounds.
#
# Targets: tosk >= 0.9x the baseline's deals/s at each thread count; tosk with
# two threads >= 1.7x tosk with one. Run it on an otherwise idle machine: the
# last line (two independent single-thread processes) shows what two threads
# can gain on this machine at best.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/lib.sh
build=${1:-build}
deals=${2:-1000}
rounds=${3:-5}
find_tosk "$build/tosk"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
c++ -O2 -std=c++20 bench/solve_dds_baseline.cpp -o "$work/baseline" -ldds
per=$((deals / rounds))
deals=$((per * rounds))

now() { date +%s.%N; }
declare -A seconds=([base1]=0 [base2]=0 [tosk1]=0 [tosk2]=0 [shards]=0)
add() { seconds[$1]=$(echo "${seconds[$1]} + $2" | bc -l); }

echo "load average before: $(load_average)"
for ((r = 1; r <= rounds; r++)); do
  dir="$work/round$r"
  mkdir -p "$dir/a" "$dir/b"
  "$work/baseline" write "$per" $((20260100 + r)) "$dir/deals.PBN"
  for threads in 1 2; do
    t0=$(now)
    "$work/baseline" solve "$threads" "$dir/deals.PBN" >"$dir/base$threads.txt" 2>/dev/null
    add "base$threads" "$(echo "$(now) - $t0" | bc -l)"

    t0=$(now)
    (cd "$dir" && "$tosk" solve deals "solved$threads" --threads "$threads" --quiet 2>/dev/null)
    add "tosk$threads" "$(echo "$(now) - $t0" | bc -l)"
    if ! diff -q <(tr -d '\r' <"$dir/solved$threads.PBN" | sed -n 's/^%%!R //p') "$dir/base$threads.txt" >/dev/null; then
      echo "tosk solve and the baseline disagree on the tricks (round $r)" >&2
      exit 1
    fi
  done
  # The machine's own limit: two single-thread processes side by side.
  t0=$(now)
  (cd "$dir/a" && "$tosk" solve ../deals ../half1 --shard 1/2 --threads 1 --quiet 2>/dev/null) &
  (cd "$dir/b" && "$tosk" solve ../deals ../half2 --shard 2/2 --threads 1 --quiet 2>/dev/null) &
  wait
  add shards "$(echo "$(now) - $t0" | bc -l)"
  echo "round $r of $rounds done ($per deals)"
done
# How soon a stop is honoured: Ctrl-C three seconds into a run over all the
# rounds' deals, timed to the process's end, at each thread count. A run that
# ends before the three seconds has nothing to stop: noted, and the rest of the
# report still printed.
cat "$work"/round*/deals.PBN >"$work/all.PBN"
declare -A stopSeconds
for threads in 1 2; do
  (cd "$work" && exec "$tosk" solve all "stopped$threads" --threads "$threads" --quiet 2>/dev/null) &
  pid=$!
  sleep 3
  t0=$(now)
  if kill -INT "$pid" 2>/dev/null; then
    wait "$pid" || true
    stopSeconds[$threads]=$(printf '%.2f s' "$(echo "$(now) - $t0" | bc -l)")
  else
    wait "$pid" || true
    stopSeconds[$threads]="n/a"
    echo "the run with $threads thread(s) ended before the Ctrl-C: $deals deals are too few to time the stop" >&2
  fi
done
echo "load average after: $(load_average)"

# Both are timed as whole processes: start-up, reading and writing included.
rate() { echo "$deals / ${seconds[$1]}" | bc -l; }
printf '\n%-44s %8s %10s\n' "$deals random deals" seconds deals/s
for key in base1 tosk1 base2 tosk2 shards; do
  case $key in
    base1) label="DDS CalcAllTables directly, 1 thread" ;;
    tosk1) label="tosk solve --threads 1" ;;
    base2) label="DDS CalcAllTables directly, 2 threads" ;;
    tosk2) label="tosk solve --threads 2" ;;
    shards) label="two tosk solve --threads 1 side by side" ;;
  esac
  printf '%-44s %8.1f %10.3f\n' "$label" "${seconds[$key]}" "$(rate $key)"
done
printf '\ntosk / baseline, 1 thread:      %.3f  (target >= 0.9)\n' "$(echo "$(rate tosk1) / $(rate base1)" | bc -l)"
printf 'tosk / baseline, 2 threads:     %.3f  (target >= 0.9)\n' "$(echo "$(rate tosk2) / $(rate base2)" | bc -l)"
printf 'tosk 2 threads / 1 thread:      %.3f  (target >= 1.7; the baseline gains %.3f)\n' \
  "$(echo "$(rate tosk2) / $(rate tosk1)" | bc -l)" "$(echo "$(rate base2) / $(rate base1)" | bc -l)"
printf 'two 1-thread processes / one:   %.3f  (the most two threads can gain here)\n' \
  "$(echo "$(rate shards) / $(rate tosk1)" | bc -l)"
printf 'Ctrl-C to exit, 1 / 2 threads:  %s / %s  (target <= 1 s)\n' "${stopSeconds[1]}" "${stopSeconds[2]}"
