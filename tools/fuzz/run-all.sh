#!/usr/bin/env bash
# Runs every built fuzz target for a bounded time, seeded from tools/fuzz/corpus/<name>
# when that folder exists.
set -euo pipefail
build=$1
seconds=${2:-20}
here=$(cd "$(dirname "$0")" && pwd)
for bin in "$build"/tools/fuzz/fuzz_*; do
  [[ -x "$bin" ]] || continue
  name=$(basename "$bin")
  work=$(mktemp -d)
  seeds=()
  [[ -d "$here/corpus/$name" ]] && seeds+=("$here/corpus/$name")
  echo "fuzz: $name for ${seconds}s" >&2
  "$bin" -max_total_time="$seconds" -rss_limit_mb=2048 "$work" "${seeds[@]}" 2>"$work.log" || {
    tail -50 "$work.log" >&2; exit 1; }
  rm -rf "$work" "$work.log"
done
