# Pieces the bench scripts share; sourced, never run. The scripts set -euo pipefail
# before sourcing it, and the timing functions write their scratch files to $work.

# find_tosk PATH: the tosk binary at PATH, made absolute, in $tosk.
find_tosk() {
  [[ -x $1 ]] || { echo "no tosk binary at $1 (build it, or pass its path)" >&2; exit 2; }
  tosk=$(realpath "$1")
}

# find_random_pbb BUILD_DIR: the record maker of bench/ in $random_pbb, built when
# the build folder has not made it yet.
find_random_pbb() {
  random_pbb=$1/bench/make_random_pbb
  [[ -x $random_pbb ]] && return 0
  cmake --build "$1" --target make_random_pbb >&2 ||
    { echo "cannot build $random_pbb (configure $1 with -DTOSK_BENCH=ON)" >&2; exit 2; }
}

# find_dealer: Debian's dealer in $dealer (the package puts it in /usr/games, often
# outside PATH).
find_dealer() {
  dealer=$(command -v dealer || true)
  [[ -n $dealer ]] || dealer=$(dpkg -L dealer 2>/dev/null | grep -E '/dealer$' | head -1)
  [[ -x $dealer ]] || { echo "Debian's dealer is not installed (apt-get install dealer)" >&2; exit 2; }
}

# load_average: the 1, 5 and 15 minute load averages.
load_average() { cut -d' ' -f1-3 /proc/loadavg; }

# machine_line [TEXT]: "machine: N cores, load A B C" and TEXT after it.
machine_line() { echo "machine: $(nproc) cores, load $(load_average)${1:-}"; }

# work_dir_in PARENT PREFIX: a fresh folder inside PARENT (made if missing), in
# $work, removed at exit. Only that folder goes: PARENT may be the user's own.
work_dir_in() {
  mkdir -p "$1"
  work=$(mktemp -d "$(cd "$1" && pwd)/$2.XXXXXX")
  trap 'rm -rf "$work"' EXIT
}

# run CMD...: one run of CMD; sets run_wall and run_cpu (user + system) seconds and
# run_kb, its peak resident kilobytes. Standard output goes to $work/run.out, not
# /dev/null: grep stops at its first match when its output is thrown away. A
# failing run stops the script with its error output: a failure timed as a
# success would be a fast, wrong figure.
run() {
  local t0 t1 user sys
  t0=$(date +%s.%N)
  if ! /usr/bin/time -f '%U %S %M' -o "$work/run.time" "$@" >"$work/run.out" 2>"$work/run.err"; then
    echo "failed: $*" >&2
    cat "$work/run.err" >&2
    exit 1
  fi
  t1=$(date +%s.%N)
  read -r user sys run_kb < <(tail -1 "$work/run.time")
  run_wall=$(echo "$t1 - $t0" | bc -l)
  run_cpu=$(echo "$user + $sys" | bc -l)
}

min() { if [[ -z "$1" ]] || (( $(echo "$2 < $1" | bc -l) )); then echo "$2"; else echo "$1"; fi; }
max() { if [[ -z "$1" ]] || (( $(echo "$2 > $1" | bc -l) )); then echo "$2"; else echo "$1"; fi; }
fmt() { printf '%.3f' "$1"; }
ratio() { if (( $(echo "$2 > 0" | bc -l) )); then printf '%.2f' "$(echo "$1 / $2" | bc -l)"; else echo "n/a"; fi; }
# commas N: 10000000 -> 10,000,000.
commas() { echo "$1" | sed -E ':a; s/([0-9])([0-9]{3})($|,)/\1,\2\3/; ta'; }

# best_of N CMD...: N runs of CMD. Sets best_wall and best_cpu (the lowest of
# each), fastest_cpu (the CPU seconds of the fastest run: on a busy machine they
# tell the speed per thread when the wall clock cannot) and peak_kb (the highest).
best_of() {
  local n=$1 round
  shift
  best_wall="" best_cpu="" fastest_cpu="" peak_kb=""
  for ((round = 0; round < n; round++)); do
    run "$@"
    if [[ -z $best_wall ]] || (( $(echo "$run_wall < $best_wall" | bc -l) )); then fastest_cpu=$run_cpu; fi
    best_wall=$(min "$best_wall" "$run_wall"); best_cpu=$(min "$best_cpu" "$run_cpu")
    peak_kb=$(max "$peak_kb" "$run_kb")
  done
}

# compare N CLEANUP PEER... -- OURS...: each side once to warm up (page cache,
# memory), then N times alternately, CLEANUP evaluated before every run so that
# each starts from the same files; the last run's outputs stay. Sets peer_wall,
# peer_cpu, ours_wall, ours_cpu (the lowest of each) and ours_kb (the highest).
compare() {
  local n=$1 cleanup=$2 round
  shift 2
  local peer=() ours=()
  while [[ $1 != -- ]]; do peer+=("$1"); shift; done
  shift
  ours=("$@")
  peer_wall="" peer_cpu="" ours_wall="" ours_cpu="" ours_kb=""
  eval "$cleanup"; run "${peer[@]}"
  eval "$cleanup"; run "${ours[@]}"
  for ((round = 0; round < n; round++)); do
    eval "$cleanup"; run "${peer[@]}"
    peer_wall=$(min "$peer_wall" "$run_wall"); peer_cpu=$(min "$peer_cpu" "$run_cpu")
    eval "$cleanup"; run "${ours[@]}"
    ours_wall=$(min "$ours_wall" "$run_wall"); ours_cpu=$(min "$ours_cpu" "$run_cpu")
    ours_kb=$(max "$ours_kb" "$run_kb")
  done
}

# dd_settings FILE OUTPUT_BASE INPUT SELECTED [nt]: settings of a dd run over INPUT
# in all four slots, the slots SELECTED (a TOML array) read, every deal turned
# four ways. With nt: North 15-17 HCP balanced, South 6+ HCP.
dd_settings() {
  cat > "$1" <<TOML
[run]
output_base_name = "$2"
[dd]
input_files = ["$3", "$3", "$3", "$3"]
input_selected = $4
rotate_four = true
TOML
  [[ ${5:-} == nt ]] || return 0
  cat >> "$1" <<'TOML'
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
}
