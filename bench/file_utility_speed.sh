#!/usr/bin/env bash
# Times file-utility operations against a peer on the same file, in one go:
#   "Convert pbn to pbb"  against `grep -c '%!R'` on a PBN file (~108 MB),
#   "Sort Merge 10m"      against `cp` on 10,000,000 records (420 MB), with peak memory,
#   "SortMerge pbb"       against `cp` on 1,000,000 records (42 MB).
# Each side runs once to warm up (page cache, memory), then REPEAT times
# alternately; the best wall time of each side gives the ratio. CPU seconds
# (user + system) are shown too: on a busy machine they are the steadier figure.
# Usage: bench/file_utility_speed.sh [BUILD_DIR] [WORK_DIR]
# The big inputs are generated in WORK_DIR (default: a fresh dir under /tmp) and
# deleted at the end.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
work=${2:-$(mktemp -d /tmp/tosk-filebench.XXXXXX)}
repeat=${REPEAT:-3}
mkdir -p "$work"
trap 'rm -rf "$work"' EXIT
tosk=$build/tosk
fixtures=${TOSK_FIXTURES:-$root/tests/fixtures}

g++ -std=c++20 -O2 -I"$root" "$here/make_random_pbb.cpp" "$root/dealfiles/pbb_record.cpp" \
  "$root/dealfiles/pdd_record.cpp" "$root/dealfiles/deal_masks.cpp" "$root/dealfiles/record_status.cpp" \
  "$root/hand/card.cpp" -o "$work/make_random_pbb"
cd "$work"

# measure CMD...: prints "wall cpu peak_kb". Standard output goes to a file, not
# /dev/null: grep stops at its first match when its output is thrown away.
measure() {
  local t0 t1
  t0=$(date +%s.%N)
  /usr/bin/time -f '%U %S %M' -o stats.txt "$@" >stdout.txt
  t1=$(date +%s.%N)
  read -r user sys kb < stats.txt
  echo "$(echo "$t1 - $t0" | bc -l) $(echo "$user + $sys" | bc -l) $kb"
}
min() { if [[ -z "$1" ]] || (( $(echo "$2 < $1" | bc -l) )); then echo "$2"; else echo "$1"; fi; }
max() { if [[ -z "$1" ]] || (( $(echo "$2 > $1" | bc -l) )); then echo "$2"; else echo "$1"; fi; }
fmt() { printf '%.3f' "$1"; }
ratio() { if (( $(echo "$2 > 0" | bc -l) )); then printf '%.2f' "$(echo "$1 / $2" | bc -l)"; else echo "n/a"; fi; }

# compare NAME CLEANUP PEER... -- TOSK...: warm-up, then best of $repeat for each side.
compare() {
  local name=$1 cleanup=$2; shift 2
  local peer=() ours=()
  while [[ $1 != -- ]]; do peer+=("$1"); shift; done
  shift
  ours=("$@")
  local pw="" pc="" ow="" oc="" okb=""
  measure "${peer[@]}" >/dev/null; eval "$cleanup"
  measure "${ours[@]}" >/dev/null; eval "$cleanup"
  for _ in $(seq "$repeat"); do
    read -r w c kb < <(measure "${peer[@]}"); eval "$cleanup"
    pw=$(min "$pw" "$w"); pc=$(min "$pc" "$c")
    read -r w c kb < <(measure "${ours[@]}"); eval "$cleanup"
    ow=$(min "$ow" "$w"); oc=$(min "$oc" "$c"); okb=$(max "$okb" "$kb")
  done
  echo "$name: peer $(fmt "$pw") s wall / $(fmt "$pc") s cpu; tosk $(fmt "$ow") s wall / $(fmt "$oc") s cpu;" \
    "ratio $(ratio "$ow" "$pw") wall, $(ratio "$oc" "$pc") cpu; tosk peak memory $((okb / 1024)) MB"
  last_ratio=$(ratio "$ow" "$pw"); last_kb=$okb
}
settings() {  # input1 output1 pbn_input convert_output
  printf '[run]\noutput_base_name = "rep"\n[files]\ninput1 = "%s"\noutput1 = "%s"\npbn_input = "%s"\nconvert_output = "%s"\n' \
    "$1" "$2" "$3" "$4" > s.toml
}

echo "== Convert pbn to pbb against grep -c '%!R'"
for _ in $(seq 150); do cat "$fixtures/dd/rand2k.PBN"; done > big.PBN
settings x x big bigout
compare "pbn-to-pbb, $(stat -c %s big.PBN) bytes" "rm -f bigout.PBB" grep -c '%!R' big.PBN -- \
  "$tosk" file pbn-to-pbb s.toml --quiet
"$tosk" file pbn-to-pbb s.toml --quiet 2>/dev/null
grep -q "Number of Hands with double Dummy data is     300000  " rep.txt
echo "   scan speed = $(printf '%.2f' "$(echo "1 / $last_ratio" | bc -l)") x grep (target >= 0.25)"
rm -f big.PBN bigout.PBB

echo "== Sort Merge 10m against cp, 10,000,000 records"
./make_random_pbb 10000000 big10m.PBB 1
size=$(stat -c %s big10m.PBB)
settings big10m sorted10m x x
compare "sort-10m, $size bytes" "rm -f copy.PBB sorted10m.PBB sorted10m.TMP" cp big10m.PBB copy.PBB -- \
  "$tosk" file sort-10m s.toml --quiet
echo "   target: ratio <= 4; peak memory = $(ratio "$((last_kb * 1024))" "$size") x file (target <= 2.5)"
rm -f big10m.PBB

echo "== SortMerge pbb against cp, 1,000,000 records"
./make_random_pbb 1000000 big1m.PBB 2
settings big1m merged1m x x
compare "sortmerge-pbb, $(stat -c %s big1m.PBB) bytes" "rm -f copy.PBB merged1m*" cp big1m.PBB copy.PBB -- \
  "$tosk" file sortmerge-pbb s.toml --quiet
echo "   target: ratio <= 25"
