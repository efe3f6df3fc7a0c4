#!/usr/bin/env bash
# What the JSON document costs: whole runs without it (the command line builds
# the document only for --json) and with --json, in turns, so that load changes
# fall on both alike. Best wall and best CPU seconds of each over the rounds,
# and (with valgrind) the instructions each executes.
#   tosk stats: 1,000,000 deals without conditions, one thread;
#   tosk dd bridge5: 1,000,000 solved deals turned four ways (4,000,000 examined), one thread.
# The million-deal document is checked on the way: every seat's HCP counts add up
# to "found".
# usage: bench/json_cost.sh [path/to/tosk] [rounds] [deals]   (deals: 1000000)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
tosk=$(realpath "${1:-$here/../build/tosk}")
rounds=${2:-7}
deals=${3:-1000000}
fixtures=${TOSK_FIXTURES:-$here/../tests/fixtures}
work=$(mktemp -d /tmp/tosk-json-bench-XXXXXX)
trap 'rm -rf "$work"' EXIT
command -v jq > /dev/null || { echo "json_cost.sh: needs jq" >&2; exit 2; }

cat > "$work/stats.toml" <<TOML
[run]
first_hand_count = $deals
output_base_name = "$work/stats"
TOML

echo "making $deals solved deals in $work ..." >&2
python3 "$here/dd_make_inputs.py" "$fixtures/dd/rand2k.PBB" "$deals" "$work/big" > /dev/null
dd_settings "$work/dd.toml" "$work/dd" "$work/big" "[true, false, false, false]"

# One run: "wall cpu" seconds, to the microsecond (/usr/bin/time rounds to 10 ms,
# 3 % of the statistics run).
timed() {
  python3 - "$tosk" "$@" --threads 1 --quiet <<'PY'
import resource, subprocess, sys, time
t0 = time.perf_counter()
subprocess.run(sys.argv[1:], check=True, stderr=subprocess.DEVNULL)
wall = time.perf_counter() - t0
ru = resource.getrusage(resource.RUSAGE_CHILDREN)
print(f"{wall:.4f} {ru.ru_utime + ru.ru_stime:.4f}")
PY
}

# Best wall and best CPU seconds of each set-up over the rounds, taken in turns.
compare() {  # $1: label, then the command's arguments
  local label=$1
  shift
  local bw0="" bc0="" bw1="" bc1="" w c
  # Without and with in turns, the order changing every round (ABBA), so that a
  # warming or cooling machine favours neither.
  for ((r = 0; r < 2 * rounds; ++r)); do
    if (( (r + r / 2) % 2 == 0 )); then
      read -r w c < <(timed "$@")
      [[ -z $bw0 ]] || awk "BEGIN{exit !($w < $bw0)}" && bw0=$w
      [[ -z $bc0 ]] || awk "BEGIN{exit !($c < $bc0)}" && bc0=$c
    else
      read -r w c < <(timed "$@" --json "$work/$label.json")
      [[ -z $bw1 ]] || awk "BEGIN{exit !($w < $bw1)}" && bw1=$w
      [[ -z $bc1 ]] || awk "BEGIN{exit !($c < $bc1)}" && bc1=$c
    fi
  done
  awk -v l="$label" -v w0="$bw0" -v w1="$bw1" -v c0="$bc0" -v c1="$bc1" \
      -v kb="$(( $(stat -c %s "$work/$label.json") / 1024 ))" 'BEGIN {
    printf "%-12s wall %7.4f s -> %7.4f s (%+5.1f%%)   CPU %7.4f s -> %7.4f s (%+5.1f%%)   %d KiB  %s\n",
           l, w0, w1, (w1 - w0) * 100 / w0, c0, c1, (c1 - c0) * 100 / c0, kb,
           ((c1 - c0) * 100 / c0 < 5 ? "ok (< 5%)" : "OVER 5%") }'
}

# Instructions of one run under callgrind: the same work whatever the load, so
# that a cost of 1 % shows on a machine whose timings move by 10 %.
instructions() {
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$tosk" "$@" --threads 1 --quiet 2>&1 |
    awk '/Collected :/ { print $NF }'
}

compare_instructions() {  # $1: label, then the command's arguments
  local label=$1
  shift
  local i0 i1
  i0=$(instructions "$@")
  i1=$(instructions "$@" --json "$work/$label.json")
  awk -v l="$label" -v a="$i0" -v b="$i1" 'BEGIN {
    printf "%-12s instructions %.4g -> %.4g (%+.2f%%)  %s\n", l, a, b, (b - a) * 100 / a,
           ((b - a) * 100 / a < 5 ? "ok (< 5%)" : "OVER 5%") }'
}

echo "load average before: $(load_average)"
compare stats stats "$work/stats.toml" --seed 1
compare dd-bridge5 dd bridge5 "$work/dd.toml"
if command -v valgrind > /dev/null; then
  compare_instructions stats stats "$work/stats.toml" --seed 1
  compare_instructions dd-bridge5 dd bridge5 "$work/dd.toml"
fi

# The million: every seat's and North-South's HCP counts add up to the deals found.
jq -e --argjson n "$deals" '.found == $n and ([.seats[] | (.hcp.counts | add) == .hcp.total and .hcp.total + .hcp.outside == $n] | all)' \
    "$work/stats.json" > /dev/null && echo "stats.json: $(commas "$deals") found; every seat's HCP counts sum to found" \
  || { echo "stats.json: HCP counts do not add up to found" >&2; exit 1; }
echo "load average after: $(load_average)"
