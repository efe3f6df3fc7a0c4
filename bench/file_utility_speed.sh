#!/usr/bin/env bash
# Times file-utility operations against a peer on the same file, in one go:
#   "Convert pbn to pbb"  against `grep -c '%!R'` on a PBN file (~108 MB),
#   "Sort Merge 10m"      against `cp` on 10,000,000 records (420 MB), with peak memory,
#   "SortMerge pbb"       against `cp` on 1,000,000 records (42 MB).
# Each side runs once to warm up (page cache, memory), then REPEAT times
# alternately; the best wall time of each side gives the ratio. CPU seconds
# (user + system) are shown too: on a busy machine they are the steadier figure.
# Usage: bench/file_utility_speed.sh [BUILD_DIR] [WORK_DIR]
# The big inputs are generated in a fresh folder made inside WORK_DIR (default:
# /tmp) and deleted at the end. Smaller sizes for a quick try: PBN_COPIES (150
# copies of a 2,000-deal PBN), SORT_RECORDS (10,000,000), MERGE_RECORDS (1,000,000).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
source "$here/lib.sh"
build=$(cd "${1:-$root/build}" && pwd)
repeat=${REPEAT:-3}
copies=${PBN_COPIES:-150}
sortRecords=${SORT_RECORDS:-10000000}
mergeRecords=${MERGE_RECORDS:-1000000}
find_tosk "$build/tosk"
find_random_pbb "$build"
fixtures=${TOSK_FIXTURES:-$root/tests/fixtures}
work_dir_in "${2:-/tmp}" tosk-filebench
cd "$work"

# report NAME: the line of the last compare, its ratio in last_ratio.
report() {
  echo "$1: peer $(fmt "$peer_wall") s wall / $(fmt "$peer_cpu") s cpu; tosk $(fmt "$ours_wall") s wall / $(fmt "$ours_cpu") s cpu;" \
    "ratio $(ratio "$ours_wall" "$peer_wall") wall, $(ratio "$ours_cpu" "$peer_cpu") cpu; tosk peak memory $((ours_kb / 1024)) MB"
  last_ratio=$(ratio "$ours_wall" "$peer_wall")
}
settings() {  # input1 output1 pbn_input convert_output
  printf '[run]\noutput_base_name = "rep"\n[files]\ninput1 = "%s"\noutput1 = "%s"\npbn_input = "%s"\nconvert_output = "%s"\n' \
    "$1" "$2" "$3" "$4" > s.toml
}

echo "== Convert pbn to pbb against grep -c '%!R'"
for _ in $(seq "$copies"); do cat "$fixtures/dd/rand2k.PBN"; done > big.PBN
settings x x big bigout
compare "$repeat" "rm -f bigout.PBB" grep -c '%!R' big.PBN -- "$tosk" file pbn-to-pbb s.toml --quiet
report "pbn-to-pbb, $(stat -c %s big.PBN) bytes"
grep -q "Number of Hands with double Dummy data is     $((copies * 2000))  " rep.txt
echo "   scan speed = $(printf '%.2f' "$(echo "1 / $last_ratio" | bc -l)") x grep (target >= 0.25)"
rm -f big.PBN bigout.PBB

echo "== Sort Merge 10m against cp, $(commas "$sortRecords") records"
"$random_pbb" "$sortRecords" big10m.PBB 1
size=$(stat -c %s big10m.PBB)
settings big10m sorted10m x x
compare "$repeat" "rm -f copy.PBB sorted10m.PBB sorted10m.TMP" cp big10m.PBB copy.PBB -- \
  "$tosk" file sort-10m s.toml --quiet
report "sort-10m, $size bytes"
echo "   target: ratio <= 4; peak memory = $(ratio "$((ours_kb * 1024))" "$size") x file (target <= 2.5)"
rm -f big10m.PBB copy.PBB sorted10m.PBB sorted10m.TMP

echo "== SortMerge pbb against cp, $(commas "$mergeRecords") records"
"$random_pbb" "$mergeRecords" big1m.PBB 2
settings big1m merged1m x x
compare "$repeat" "rm -f copy.PBB merged1m*" cp big1m.PBB copy.PBB -- "$tosk" file sortmerge-pbb s.toml --quiet
report "sortmerge-pbb, $(stat -c %s big1m.PBB) bytes"
echo "   target: ratio <= 25"
