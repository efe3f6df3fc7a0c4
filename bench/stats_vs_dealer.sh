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

tosk=${1:-build/tosk}
repeat=${REPEAT:-2}
[[ -x $tosk ]] || { echo "no tosk binary at $tosk (build it, or pass its path)" >&2; exit 2; }
tosk=$(realpath "$tosk")
dealer=$(command -v dealer || true)
[[ -n $dealer ]] || dealer=$(dpkg -L dealer 2>/dev/null | grep -E '/dealer$' | head -1)
[[ -x $dealer ]] || { echo "Debian's dealer is not installed (apt-get install dealer)" >&2; exit 2; }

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

# Best wall-clock seconds of $repeat runs of a command; the CPU seconds (user +
# system) of that run go to the variable cpu, for a loaded machine where the wall
# clock says more about the neighbours than about the program.
best_seconds() {
  local best="" bestcpu="" t c
  for ((i = 0; i < repeat; i++)); do
    /usr/bin/time -o time.out -f "%e %U %S" "$@" >/dev/null 2>&1 || true
    read -r t u s < <(tail -1 time.out)
    c=$(awk -v u="$u" -v s="$s" 'BEGIN { print u + s }')
    if [[ -z $best ]] || awk -v a="$t" -v b="$best" 'BEGIN { exit !(a < b) }'; then best=$t; bestcpu=$c; fi
  done
  echo "$best $bestcpu"
}
rate() { awk -v n="$1" -v s="$2" 'BEGIN { printf "%.0f", n / (s > 0 ? s : 0.001) }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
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

echo "machine: $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
echo

read -r d1 d1c < <(best_seconds "$dealer" plain.dl)
read -r t11 t11c < <(best_seconds "$tosk" stats plain.toml --seed 1 --threads 1 --quiet)
read -r t12 t12c < <(best_seconds "$tosk" stats plain.toml --seed 1 --threads 2 --quiet)
echo "no conditions, 1,000,000 deals"
printf '  %-18s %6.2f s wall %6.2f s cpu %9d deals/s\n' dealer "$d1" "$d1c" "$(rate 1000000 "$d1")"
line "tosk, 1 thread" 1000000 "$t11" "$t11c" "$d1" "$d1c" 3 1 0
line "tosk, 2 threads" 1000000 "$t12" "$t12c" "$d1" "$d1c" 5 2 0
echo

read -r d2 d2c < <(best_seconds "$dealer" notrump.dl)
read -r t21 t21c < <(best_seconds "$tosk" stats notrump.toml --seed 1 --threads 1 --quiet)
read -r t22 t22c < <(best_seconds "$tosk" stats notrump.toml --seed 1 --threads 2 --quiet)
found=$(tr -d '\r' < notrump.txt | sed -n 's/^number of 4th hand found is \([0-9]*\).*/\1/p')
echo "North 15-17 HCP balanced, 100,000 deals (tosk found $found)"
printf '  %-18s %6.2f s wall %6.2f s cpu %9d deals/s\n' dealer "$d2" "$d2c" "$(rate 100000 "$d2")"
line "tosk, 1 thread" 100000 "$t21" "$t21c" "$d2" "$d2c" 8 1 1
line "tosk, 2 thr/thread" 100000 "$t22" "$t22c" "$d2" "$d2c" 8 2 1
echo

# Peak memory: a huge run, stopped with SIGINT ("STOP, get result now") after 4 s.
/usr/bin/time -o time.out -f "%M" timeout -s INT 4 "$tosk" stats huge.toml --seed 1 --threads 2 \
  --quiet >/dev/null 2>&1 || true
mem=$(tail -1 time.out)
for f in plain.toml notrump.toml; do
  /usr/bin/time -o time.out -f "%M" "$tosk" stats "$f" --seed 1 --threads 2 --quiet >/dev/null 2>&1 || true
  m=$(tail -1 time.out)
  if (( m > mem )); then mem=$m; fi
done
huge=$(tr -d '\r' < huge.txt | sed -n 's/^number of 1st hand found is \([0-9]*\).*/\1/p')
echo "stopped run of 500,000,000 iterations: $huge first hands found before the stop"
printf 'peak memory of a statistics run: %d KB (%.1f MB)  (target <= 50 MB: %s)\n' "$mem" \
  "$(awk -v k="$mem" 'BEGIN { print k / 1024 }')" "$(awk -v k="$mem" 'BEGIN { print (k <= 51200 ? "ok" : "ABOVE TARGET") }')"
