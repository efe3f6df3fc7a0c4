#!/usr/bin/env bash
# Times `tosk stats` against Debian's `dealer` on the same work and prints the
# ratios of deals per second, and the peak memory of a statistics run.
#
#   bench/stats_vs_dealer.sh [path/to/tosk]      (default: build/tosk)
#   REPEAT=3 bench/stats_vs_dealer.sh            (best of 3 runs per measurement)
#
# Work 1: no conditions, 1,000,000 deals, full report; dealer: generate 1000000 with
#         action average hcp(north). Targets: tosk 1 thread >= 3x, 2 threads >= 5x.
# Work 2: North 15-17 HCP balanced, 100,000 deals; dealer: condition ... produce
#         100000. Target: tosk >= 8x dealer per thread.
# Memory: peak resident set of a run of 500,000,000 iterations (40,000 PBN deals)
#         stopped after a few seconds with SIGINT. Target: <= 50 MB.
set -euo pipefail
cd "$(dirname "$0")/.."

source bench/lib.sh
find_tosk "${1:-build/tosk}"
find_dealer
repeat=${REPEAT:-2}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

cat > plain.toml <<'EOF'
[run]
first_hand_count = 1000000
output_base_name = "plain"
EOF
cat > plain.dl <<'EOF'
generate 1000000
action average hcp(north)
EOF
cat > notrump.toml <<'EOF'
[run]
first_hand_count = 100000
tries_per_first_hand = 1000
output_base_name = "notrump"

[[north.include]]
hcp = [15, 17]
conditions = [160]

[north.second]
mode = "reject"
EOF
cat > notrump.dl <<'EOF'
condition hcp(north)>=15 && hcp(north)<=17 && shape(north, any 4333 + any 4432 + any 5332)
produce 100000
action average hcp(north)
EOF
cat > huge.toml <<'EOF'
[run]
first_hand_count = 500000000
pbn_deal_count = 40000
output_base_name = "huge"
EOF

# best NAME CMD...: best wall-clock seconds of $repeat runs of CMD in NAME, and
# the CPU seconds (user + system) of that run in NAME_cpu, for a loaded machine
# where the wall clock says more about the neighbours than about the program.
best() {
  local name=$1
  shift
  best_of "$repeat" "$@"
  printf -v "$name" '%s' "$best_wall"
  printf -v "${name}_cpu" '%s' "$fastest_cpu"
}
rate() { awk -v n="$1" -v s="$2" 'BEGIN { printf "%.0f", n / (s > 0 ? s : 0.001) }'; }
verdict() { awk -v r="$1" -v t="$2" 'BEGIN { print (r >= t ? "ok" : "BELOW TARGET") }'; }
# One result line. The cpu ratio is dealer's cpu seconds over tosk's cpu seconds per
# thread: what an idle machine would show if the threads scaled perfectly.
line() {
  local label=$1 n=$2 wall=$3 cpu=$4 dwall=$5 dcpu=$6 target=$7 threads=$8 perThread=$9
  local r c
  r=$(awk -v w="$wall" -v dw="$dwall" -v t="$threads" -v p="$perThread" \
    'BEGIN { printf "%.2f", dw / w / (p ? t : 1) }')
  c=$(awk -v w="$cpu" -v dw="$dcpu" -v t="$threads" -v p="$perThread" \
    'BEGIN { printf "%.2f", dw / w * (p ? 1 : t) }')
  printf '  %-18s %6.2f s wall %6.2f s cpu %9d deals/s  wall %5sx  cpu %5sx' "$label" "$wall" "$cpu" \
    "$(rate "$n" "$wall")" "$r" "$c"
  printf '  (target %sx: %s)\n' "$target" "$(verdict "$r" "$target")"
}

machine_line
echo

best d1 "$dealer" plain.dl
best t11 "$tosk" stats plain.toml --seed 1 --threads 1 --quiet
best t12 "$tosk" stats plain.toml --seed 1 --threads 2 --quiet
echo "no conditions, 1,000,000 deals"
printf '  %-18s %6.2f s wall %6.2f s cpu %9d deals/s\n' dealer "$d1" "$d1_cpu" "$(rate 1000000 "$d1")"
line "tosk, 1 thread" 1000000 "$t11" "$t11_cpu" "$d1" "$d1_cpu" 3 1 0
line "tosk, 2 threads" 1000000 "$t12" "$t12_cpu" "$d1" "$d1_cpu" 5 2 0
echo

best d2 "$dealer" notrump.dl
best t21 "$tosk" stats notrump.toml --seed 1 --threads 1 --quiet
best t22 "$tosk" stats notrump.toml --seed 1 --threads 2 --quiet
found=$(tr -d '\r' < notrump.txt | sed -n 's/^number of 4th hand found is \([0-9]*\).*/\1/p')
echo "North 15-17 HCP balanced, 100,000 deals (tosk found $found)"
printf '  %-18s %6.2f s wall %6.2f s cpu %9d deals/s\n' dealer "$d2" "$d2_cpu" "$(rate 100000 "$d2")"
line "tosk, 1 thread" 100000 "$t21" "$t21_cpu" "$d2" "$d2_cpu" 8 1 1
line "tosk, 2 thr/thread" 100000 "$t22" "$t22_cpu" "$d2" "$d2_cpu" 8 2 1
echo

# Peak memory: a huge run, stopped with SIGINT ("STOP, get result now") after 4 s.
/usr/bin/time -o time.out -f "%M" timeout -s INT 4 "$tosk" stats huge.toml --seed 1 --threads 2 \
  --quiet >/dev/null 2>&1 || true
mem=$(tail -1 time.out)
for f in plain.toml notrump.toml; do
  run "$tosk" stats "$f" --seed 1 --threads 2 --quiet
  if (( run_kb > mem )); then mem=$run_kb; fi
done
huge=$(tr -d '\r' < huge.txt | sed -n 's/^number of 1st hand found is \([0-9]*\).*/\1/p')
echo "stopped run of 500,000,000 iterations: $huge first hands found before the stop"
printf 'peak memory of a statistics run: %d KB (%.1f MB)  (target <= 50 MB: %s)\n' "$mem" \
  "$(awk -v k="$mem" 'BEGIN { print k / 1024 }')" "$(awk -v k="$mem" 'BEGIN { print (k <= 51200 ? "ok" : "ABOVE TARGET") }')"
