#!/usr/bin/env bash
# Times file-utility operations against a peer on the same file, in one go:
#   "Convert pbn to pbb" against `grep -c '%!R'` on a PBN file (~110 MB),
#   "Sort Merge 10m" against `cp` on 10,000,000 records (420 MB), with peak memory,
#   "SortMerge pbb" against `cp` on 1,000,000 records (42 MB).
# Usage: bench/file_utility_speed.sh [BUILD_DIR] [WORK_DIR]
# Big inputs are generated in WORK_DIR (default a fresh dir under /tmp) and deleted
# at the end.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
work=${2:-$(mktemp -d /tmp/tosk-filebench.XXXXXX)}
mkdir -p "$work"
trap 'rm -rf "$work"' EXIT
tosk=$build/tosk
fixtures=${TOSK_FIXTURES:-$root/../shared/fixtures}

g++ -std=c++20 -O2 -I"$root" "$here/make_random_pbb.cpp" "$root/dealfiles/pbb_record.cpp" \
  "$root/dealfiles/pdd_record.cpp" "$root/dealfiles/deal_masks.cpp" "$root/dealfiles/record_status.cpp" \
  "$root/hand/card.cpp" -o "$work/make_random_pbb"

cd "$work"
# Wall seconds of a command (stdout discarded).
seconds() { local t0 t1; t0=$(date +%s.%N); "$@" >/dev/null; t1=$(date +%s.%N); echo "$t1 - $t0" | bc -l; }
# Wall seconds of a command, its peak resident memory in KB left in mem.txt.
measured() { seconds /usr/bin/time -f '%M' -o mem.txt "$@"; }
ratio() { echo "scale=2; $1 / $2" | bc -l; }
settings() {  # input1 output1 pbn_input convert_output
  printf '[run]\noutput_base_name = "rep"\n[files]\ninput1 = "%s"\noutput1 = "%s"\npbn_input = "%s"\nconvert_output = "%s"\n' \
    "$1" "$2" "$3" "$4" > s.toml
}

echo "== Convert pbn to pbb vs grep -c '%!R'"
for i in $(seq 150); do cat "$fixtures/dd/rand2k.PBN"; done > big.PBN
settings x x big bigout
cat big.PBN > /dev/null  # into the page cache
t_grep=$(seconds grep -c '%!R' big.PBN)
t_scan=$(seconds "$tosk" file pbn-to-pbb s.toml --quiet)
grep -q "Number of Hands with double Dummy data is     300000  " rep.txt
echo "PBN $(stat -c %s big.PBN) bytes: grep ${t_grep}s, pbn-to-pbb ${t_scan}s, scan speed = $(ratio "$t_grep" "$t_scan") x grep (target >= 0.25)"
rm -f big.PBN bigout.PBB

echo "== Sort Merge 10m vs cp (10,000,000 records)"
./make_random_pbb 10000000 big10m.PBB 1
size=$(stat -c %s big10m.PBB)
settings big10m sorted10m x x
cat big10m.PBB > /dev/null
t_cp=$(seconds cp big10m.PBB copy.PBB)
rm -f copy.PBB
t_sort=$(measured "$tosk" file sort-10m s.toml --quiet)
rss_kb=$(cat mem.txt)
echo "input $size bytes: cp ${t_cp}s, sort-10m ${t_sort}s = $(ratio "$t_sort" "$t_cp") x cp (target <= 4);" \
  "peak memory $((rss_kb / 1024)) MB = $(ratio "$((rss_kb * 1024))" "$size") x file (target <= 2.5)"
rm -f big10m.PBB sorted10m.PBB sorted10m.TMP

echo "== SortMerge pbb vs cp (1,000,000 records)"
./make_random_pbb 1000000 big1m.PBB 2
settings big1m merged1m x x
cat big1m.PBB > /dev/null
t_cp=$(seconds cp big1m.PBB copy.PBB)
rm -f copy.PBB
t_merge=$(measured "$tosk" file sortmerge-pbb s.toml --quiet)
rss_kb=$(cat mem.txt)
echo "input $(stat -c %s big1m.PBB) bytes: cp ${t_cp}s, sortmerge-pbb ${t_merge}s = $(ratio "$t_merge" "$t_cp") x cp (target <= 25);" \
  "peak memory $((rss_kb / 1024)) MB"
