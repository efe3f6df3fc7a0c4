#!/usr/bin/env bash
# Speed of the double-dummy runs on 1,000,000 solved deals turned four ways
# (4,000,000 examined deals), North 15-17 HCP balanced and South 6+ HCP:
#   bridge5 on the .PBB with one and with two threads, bridge2 on the same deals
#   as .PDD, peak memory (also on four times the input), and the time `cat`
#   takes to read the input files, all measured in this one run. Then bridge5 with
#   many matched deals (North 10-37 HCP with condition 2, South excluding
#   condition 8: about a third of the deals match), with one and two threads.
# usage: bench/dd_speed.sh [path/to/tosk] [records]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
tosk=$(realpath "${1:-$here/../build/tosk}")
records=${2:-1000000}
fixtures=${TOSK_FIXTURES:-$here/../tests/fixtures}
work=$(mktemp -d /tmp/tosk-dd-bench-XXXXXX)
trap 'rm -rf "$work"' EXIT

echo "making $records records in $work ..." >&2
python3 "$here/dd_make_inputs.py" "$fixtures/dd/rand2k.PBB" "$records" "$work/big"

dd_settings "$work/one.toml" "$work/out" "$work/big" "[true, false, false, false]" nt
dd_settings "$work/four.toml" "$work/out" "$work/big" "[true, true, true, true]" nt
dd_settings "$work/many.toml" "$work/out" "$work/big" "[true, false, false, false]"
cat >> "$work/many.toml" <<'TOML'
[[north.include]]
hcp = [10, 37]
conditions = [2]
[north.second]
mode = "reject"
[[south.exclude]]
conditions = [8]
TOML

# Best of three: wall seconds, CPU seconds (user + system) of that run and peak
# resident kilobytes. On a busy machine the CPU seconds tell the speed per thread
# when the wall clock cannot.
measure() {  # $1: variant, $2: threads, $3: settings name; $4-$6: the variables set
  best_of 3 "$tosk" dd "$1" "$work/$3.toml" --threads "$2" --quiet
  read -r "$4" "$5" "$6" <<< "$best_wall $fastest_cpu $peak_kb"
}

cat_time() {
  local best=""
  for _ in 1 2 3; do
    local t0 t1 s
    t0=$(date +%s.%N); cat "$@" > /dev/null; t1=$(date +%s.%N)
    s=$(awk "BEGIN{print $t1 - $t0}")
    if [[ -z "$best" ]] || awk "BEGIN{exit !($s < $best)}"; then best=$s; fi
  done
  echo "$best"
}

deals=$((records * 4))
measure bridge5 1 one b5one c5one rss5
measure bridge5 2 one b5two c5two rss52
measure bridge2 1 one b2one c2one rss2
measure bridge5 2 four b5four c5four rss5four
measure bridge5 1 many bmone cmone rssm
measure bridge5 2 many bmtwo cmtwo rssm2
catpbb=$(cat_time "$work/big.PBB")
catpdd=$(cat_time "$work/big.PDD")

echo "load average before the report: $(load_average)"
awk -v d="$deals" -v b5="$b5one" -v b52="$b5two" -v b2="$b2one" -v b5f="$b5four" \
    -v c5="$c5one" -v c52="$c5two" -v c2="$c2one" \
    -v r5="$rss5" -v r52="$rss52" -v r2="$rss2" -v r5f="$rss5four" -v cb="$catpbb" -v cd="$catpdd" \
    -v bm="$bmone" -v bm2="$bmtwo" -v cm="$cmone" -v cm2="$cmtwo" '
function verdict(ok) { return ok ? "ok" : "BELOW TARGET" }
BEGIN {
  printf "examined deals per run: %d (%d records x 4)\n", d, d / 4
  printf "bridge5 1 thread : %6.2f s  %10.0f deals/s            peak %6.1f MB  %s (>= 5,000,000/s)\n", b5, d / b5, r5 / 1024, verdict(d / b5 >= 5e6)
  printf "bridge5 2 threads: %6.2f s  %10.0f deals/s  x%.2f     peak %6.1f MB  %s (>= x1.70)\n", b52, d / b52, b5 / b52, r52 / 1024, verdict(b5 / b52 >= 1.7)
  printf "bridge2 1 thread : %6.2f s  %10.0f deals/s            peak %6.1f MB  %s (>= 2,000,000/s)\n", b2, d / b2, r2 / 1024, verdict(d / b2 >= 2e6)
  printf "CPU seconds: bridge5 1 thread %.2f (%.0f deals per CPU-second), 2 threads %.2f, bridge2 %.2f (%.0f deals per CPU-second)\n", c5, d / c5, c52, c2, d / c2
  printf "bridge5 2 threads, four times the input: %6.2f s, peak %6.1f MB  %s (< 50 MB)\n", b5f, r5f / 1024, verdict(r5f < 50 * 1024 && r5 < 50 * 1024 && r2 < 50 * 1024)
  printf "cat .PBB: %.3f s (bridge5 1 thread takes %.1f x)   cat .PDD: %.3f s (bridge2 takes %.1f x)\n", cb, b5 / (cb > 0 ? cb : 1e-6), cd, b2 / (cd > 0 ? cd : 1e-6)
  printf "many matches, bridge5 1 thread : %6.2f s  %10.0f deals/s  (%.2f CPU s, %.0f deals per CPU-second)  %s (>= 10,000,000/s)\n", bm, d / bm, cm, d / cm, verdict(d / bm >= 1e7)
  printf "many matches, bridge5 2 threads: %6.2f s  %10.0f deals/s  x%.2f (%.2f CPU s)  %s (>= x1.70)\n", bm2, d / bm2, bm / bm2, cm2, verdict(bm / bm2 >= 1.7)
}'
