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
# Usage: bench/zrd_speed.sh [BUILD_DIR] [WORK_DIR]; needs about 1 GB in a fresh
# folder made inside WORK_DIR (default: /tmp), deleted at the end.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
source "$here/lib.sh"
build=$(cd "${1:-$root/build}" && pwd)
repeat=${REPEAT:-3}
records=${RECORDS:-10485760}
find_tosk "$build/tosk"
find_random_pbb "$build"
work_dir_in "${2:-/tmp}" tosk-zrdbench
cd "$work"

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
dd_settings dd.toml ddrep lib "[true, false, false, false]" nt

echo "making $records random records ..." >&2
"$random_pbb" "$records" seed.PBB 3
run "$tosk" file pbb-to-zrd files.toml --quiet
grep -q "Number of Hands with double Dummy data is     $records  " rep.txt
rm -f seed.PBB
size=$(stat -c %s rpdd.ZRD)
echo "pbb-to-zrd: $(fmt "$run_wall") s wall / $(fmt "$run_cpu") s cpu, peak $((run_kb / 1024)) MB; rpdd.ZRD $size bytes"

# Each run starts without its output; the last zrd-to-pbb leaves lib.PBB for dd.
compare "$repeat" "rm -f copy.ZRD lib.PBB" cp rpdd.ZRD copy.ZRD -- "$tosk" file zrd-to-pbb back.toml --quiet
grep -q "Number of Hands with double Dummy data is     $records  " rep.txt
echo "zrd-to-pbb: cp $(fmt "$peer_wall") s wall / $(fmt "$peer_cpu") s cpu; tosk $(fmt "$ours_wall") s wall / $(fmt "$ours_cpu") s cpu;" \
  "speed $(printf '%.2f' "$(echo "$peer_wall / $ours_wall" | bc -l)") x cp (target >= 0.25); peak memory $((ours_kb / 1024)) MB (target <= 50)"
rm -f rpdd.ZRD

for variant in bridge5 bridge7; do
  # A report left by the other variant must not stand in for this one's.
  rm -f ddrep.txt
  best_of "$repeat" "$tosk" dd "$variant" dd.toml --quiet
  examined=$(sed -n 's/^number of 1st hand found is \([0-9]*\) *number of failure to find 1st hand is \([0-9]*\).*/\1 + \2/p' ddrep.txt | bc)
  echo "dd $variant, $records deals turned four ways: $examined examined in $(fmt "$best_wall") s wall / $(fmt "$best_cpu") s cpu," \
    "peak $((peak_kb / 1024)) MB; $(printf '%.1f' "$(echo "$examined / $best_wall / 1000000" | bc -l)") million examined deals/s"
done
rm -f lib.PBB

fixtures=${TOSK_FIXTURES:-$root/tests/fixtures}
for _ in $(seq 359); do cat "$fixtures/dd/rand2k.GDD"; done > gib.GDD
printf '[run]\noutput_base_name = "gibrep"\n[files]\ninput3 = "gib"\noutput3 = "gib"\n' > gib.toml
dd_settings gibdd.toml gibrep gib "[true, false, false, false]" nt
run "$tosk" file gdd-to-pdd gib.toml --quiet
w1=$run_wall c1=$run_cpu
run "$tosk" file pdd-to-pbb gib.toml --quiet
w2=$run_wall c2=$run_cpu
grep -q "Number of Hands with double Dummy data is     718000  " gibrep.txt
run "$tosk" dd bridge5 gibdd.toml --quiet
w3=$run_wall c3=$run_cpu
echo "GIB size, 718,000 lines ($(stat -c %s gib.GDD) bytes): gdd-to-pdd $(fmt "$w1") s wall / $(fmt "$c1") s cpu;" \
  "pdd-to-pbb $(fmt "$w2") s / $(fmt "$c2") s; dd bridge5 turned four ways $(fmt "$w3") s / $(fmt "$c3") s"
echo "load average: $(load_average)"
