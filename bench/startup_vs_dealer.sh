#!/usr/bin/env bash
# Start-up cost of `tosk` against Debian's `dealer` dealing one deal: wall time
# per process (the mean of a loop of runs, best of a few loops) and peak memory.
#
#   bench/startup_vs_dealer.sh [path/to/tosk]      (default: build/tosk)
#   RUNS=200 LOOPS=5 bench/startup_vs_dealer.sh
#
# Targets: `tosk --version` and `tosk settings show` within 2x of dealer's wall
# time, peak resident memory <= 8 MB.
set -euo pipefail
cd "$(dirname "$0")/.."

source bench/lib.sh
find_tosk "${1:-build/tosk}"
find_dealer
runs=${RUNS:-100}
loops=${LOOPS:-5}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
printf 'generate 1\naction printall\n' > one.dl

# Mean milliseconds per run of a command over $runs runs, best of $loops loops.
# The loops hide the command's failure and output, so it runs once first in the
# open: a failing command would otherwise be timed as a fast success.
per_run_ms() {
  local best="" start end ms
  "$@" >/dev/null </dev/null || { echo "failed: $*" >&2; exit 1; }
  for ((l = 0; l < loops; l++)); do
    start=$(date +%s%N)
    for ((i = 0; i < runs; i++)); do "$@" >/dev/null 2>&1 </dev/null || true; done
    end=$(date +%s%N)
    ms=$(awk -v a="$start" -v b="$end" -v n="$runs" 'BEGIN { printf "%.3f", (b - a) / n / 1e6 }')
    if [[ -z $best ]] || awk -v a="$ms" -v b="$best" 'BEGIN { exit !(a < b) }'; then best=$ms; fi
  done
  echo "$best"
}
# Largest peak resident set (KB) of five runs.
peak_kb() {
  local most=0 kb
  for ((i = 0; i < 5; i++)); do
    /usr/bin/time -o time.out -f "%M" "$@" >/dev/null 2>&1 </dev/null || true
    kb=$(tail -1 time.out)
    if ((kb > most)); then most=$kb; fi
  done
  echo "$most"
}

machine_line "; $runs runs a loop, best of $loops loops"
dms=$(per_run_ms "$dealer" one.dl)
dkb=$(peak_kb "$dealer" one.dl)
printf '  %-22s %7.3f ms  %6d KB\n' "dealer, one deal" "$dms" "$dkb"
row() {
  local label=$1; shift
  local ms kb
  ms=$(per_run_ms "$@")
  kb=$(peak_kb "$@")
  awk -v l="$label" -v ms="$ms" -v kb="$kb" -v d="$dms" 'BEGIN {
    r = ms / d
    printf "  %-22s %7.3f ms  %6d KB  %.2fx dealer (target <= 2x: %s)  (target <= 8 MB: %s)\n",
      l, ms, kb, r, (r <= 2 ? "ok" : "ABOVE TARGET"), (kb <= 8192 ? "ok" : "ABOVE TARGET") }'
}
row "tosk --version" "$tosk" --version
row "tosk settings show" "$tosk" settings show
