#!/usr/bin/env bash
# Start-up time of the desktop program: from launching tosk-gui to the first paint
# of its main window (offscreen), median of 9 launches. The program reports the
# time from main() to the first paint; the wall time of the whole process, which
# adds loading the libraries and quitting, is shown beside it.
set -euo pipefail
bin=$(realpath "${1:-build/shell/tosk-gui}")
export QT_QPA_PLATFORM=offscreen TOSK_GUI_FIRST_PAINT=1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The program remembers its window between starts: keep that away from the user's.
export XDG_CONFIG_HOME="$work/config"
cd "$work"
inside=() ; wall=()
for i in $(seq 9); do
  start=$(date +%s%N)
  ms=$("$bin" 2>&1 | sed -n 's/^first paint after \([0-9.]*\) ms$/\1/p')
  end=$(date +%s%N)
  inside+=("$ms")
  wall+=("$(( (end - start) / 1000000 ))")
done
median() { printf '%s\n' "$@" | sort -n | sed -n 5p; }
echo "first paint after main(): $(median "${inside[@]}") ms (median of 9)"
echo "whole process, launch to exit after first paint: $(median "${wall[@]}") ms (median of 9)"
