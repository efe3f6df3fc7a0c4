#!/usr/bin/env bash
# The road from Pavlicek's library to a double-dummy report, timed on a synthetic
# library of the real size (10,485,760 records of 23 bytes, 241 MB; random valid
# deals, random trick counts), in one go:
#   "Convert pbb to zrd"   makes the library from random .PBB records (timed once),
#   "Convert zrd to pbb"   against `cp` of the same .ZRD file, with peak memory
#                          (warm-up, then best of REPEAT, alternately),
#   tosk dd bridge5        over the 10,485,760-deal .PBB turned four ways, North
#                          15-17 HCP balanced, South 6+ HCP (best of REPEAT); it
#                          stops at its limit of 10,000,000 examined deals,
#   tosk dd bridge7        the same over all 41,943,040 turned deals (best of REPEAT),
#   GIB's library size     718,000 text lines (rand2k.GDD 359 times): gdd-to-pdd,
#                          pdd-to-pbb and bridge5, each timed once.
# Usage: bench/zrd_speed.sh [BUILD_DIR] [WORK_DIR]; needs about 1 GB in WORK_DIR
# (default: a fresh dir under /tmp), deleted at the end.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
work=${2:-$(mktemp -d /tmp/tosk-zrdbench.XXXXXX)}
repeat=${REPEAT:-3}
records=${RECORDS:-10485760}
mkdir -p "$work"
trap 'rm -rf "$work"' EXIT
tosk=$build/tosk

g++ -std=c++20 -O2 -I"$root" "$here/make_random_pbb.cpp" "$root/dealfiles/pbb_record.cpp" \
  "$root/dealfiles/pdd_record.cpp" "$root/dealfiles/deal_masks.cpp" "$root/dealfiles/record_status.cpp" \
  "$root/hand/card.cpp" -o "$work/make_random_pbb"
cd "$work"

# run CMD...: prints "wall cpu peak_kb" of one run.
run() {
  local t0 t1 user sys kb
  t0=$(date +%s.%N)
  /usr/bin/time -f '%U %S %M' -o stats.txt "$@" >/dev/null 2>&1
  t1=$(date +%s.%N)
  read -r user sys kb < stats.txt
  echo "$(echo "$t1 - $t0" | bc -l) $(echo "$user + $sys" | bc -l) $kb"
}
min() { if [[ -z "$1" ]] || (( $(echo "$2 < $1" | bc -l) )); then echo "$2"; else echo "$1"; fi; }
max() { if [[ -z "$1" ]] || (( $2 > $1 )); then echo "$2"; else echo "$1"; fi; }
fmt() { printf '%.3f' "$1"; }

cat > files.toml <<TOML
[run]
output_base_name = "rep"
[files]
input3 = "seed"
output3 = "rpdd"
TOML
cat > back.toml <<TOML
[run]
output_base_name = "rep"
[files]
input3 = "rpdd"
output3 = "lib"
TOML
cat > dd.toml <<TOML
[run]
output_base_name = "ddrep"
[dd]
input_files = ["lib", "lib", "lib", "lib"]
input_selected = [true, false, false, false]
rotate_four = true
[[north.include]]
hcp = [15, 17]
conditions = [160]
[north.second]
mode = "reject"
[[south.include]]
hcp = [6, 37]
conditions = [2]
[south.second]
mode = "reject"
TOML

echo "making $records random records ..." >&2
./make_random_pbb "$records" seed.PBB 3
read -r w c kb < <(run "$tosk" file pbb-to-zrd files.toml --quiet)
grep -q "Number of Hands with double Dummy data is     $records  " rep.txt
rm -f seed.PBB
size=$(stat -c %s rpdd.ZRD)
echo "pbb-to-zrd: $(fmt "$w") s wall / $(fmt "$c") s cpu, peak $((kb / 1024)) MB; rpdd.ZRD $size bytes"

pw="" pc="" ow="" oc="" okb=""
run cp rpdd.ZRD copy.ZRD >/dev/null; rm -f copy.ZRD
run "$tosk" file zrd-to-pbb back.toml --quiet >/dev/null
for _ in $(seq "$repeat"); do
  read -r w c kb < <(run cp rpdd.ZRD copy.ZRD); rm -f copy.ZRD
  pw=$(min "$pw" "$w"); pc=$(min "$pc" "$c")
  rm -f lib.PBB
  read -r w c kb < <(run "$tosk" file zrd-to-pbb back.toml --quiet)
  ow=$(min "$ow" "$w"); oc=$(min "$oc" "$c"); okb=$(max "$okb" "$kb")
done
grep -q "Number of Hands with double Dummy data is     $records  " rep.txt
echo "zrd-to-pbb: cp $(fmt "$pw") s wall / $(fmt "$pc") s cpu; tosk $(fmt "$ow") s wall / $(fmt "$oc") s cpu;" \
  "speed $(printf '%.2f' "$(echo "$pw / $ow" | bc -l)") x cp (target >= 0.25); peak memory $((okb / 1024)) MB (target <= 50)"
rm -f rpdd.ZRD

for variant in bridge5 bridge7; do
  dw="" dc="" dkb=""
  for _ in $(seq "$repeat"); do
    read -r w c kb < <(run "$tosk" dd "$variant" dd.toml --quiet)
    dw=$(min "$dw" "$w"); dc=$(min "$dc" "$c"); dkb=$(max "$dkb" "$kb")
  done
  examined=$(sed -n 's/^number of 1st hand found is \([0-9]*\) *number of failure to find 1st hand is \([0-9]*\).*/\1 + \2/p' ddrep.txt | bc)
  echo "dd $variant, $records deals turned four ways: $examined examined in $(fmt "$dw") s wall / $(fmt "$dc") s cpu," \
    "peak $((dkb / 1024)) MB; $(printf '%.1f' "$(echo "$examined / $dw / 1000000" | bc -l)") million examined deals/s"
done
rm -f lib.PBB

fixtures=${TOSK_FIXTURES:-$root/tests/fixtures}
for _ in $(seq 359); do cat "$fixtures/dd/rand2k.GDD"; done > gib.GDD
printf '[run]\noutput_base_name = "gibrep"\n[files]\ninput3 = "gib"\noutput3 = "gib"\n' > gib.toml
sed -e 's/"lib"/"gib"/g' -e 's/ddrep/gibrep/' dd.toml > gibdd.toml
read -r w1 c1 kb < <(run "$tosk" file gdd-to-pdd gib.toml --quiet)
read -r w2 c2 kb < <(run "$tosk" file pdd-to-pbb gib.toml --quiet)
grep -q "Number of Hands with double Dummy data is     718000  " gibrep.txt
read -r w3 c3 kb < <(run "$tosk" dd bridge5 gibdd.toml --quiet)
echo "GIB size, 718,000 lines ($(stat -c %s gib.GDD) bytes): gdd-to-pdd $(fmt "$w1") s wall / $(fmt "$c1") s cpu;" \
  "pdd-to-pbb $(fmt "$w2") s / $(fmt "$c2") s; dd bridge5 turned four ways $(fmt "$w3") s / $(fmt "$c3") s"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
