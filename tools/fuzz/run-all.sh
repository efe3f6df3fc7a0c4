#!/usr/bin/env bash
# Runs every built fuzz target for a bounded time, seeded from tools/fuzz/corpus/<name>
# when that folder exists; as many targets at once as there are cores. A target that
# finds a crash shows the end of its log, and the script fails once all have ended.
set -euo pipefail
build=$1
seconds=${2:-20}
jobs=${TOSK_FUZZ_JOBS:-$(nproc)}
here=$(cd "$(dirname "$0")" && pwd)

run_one() {
  local bin=$1 name work status=0
  name=$(basename "$bin")
  work=$(mktemp -d)
  local seeds=()
  [[ -d "$here/corpus/$name" ]] && seeds+=("$here/corpus/$name")
  echo "fuzz: $name for ${seconds}s" >&2
  "$bin" -max_total_time="$seconds" -rss_limit_mb=2048 "$work" "${seeds[@]}" 2>"$work.log" || status=$?
  if ((status != 0)); then
    echo "fuzz: $name failed (exit $status)" >&2
    tail -50 "$work.log" >&2
  fi
  rm -rf "$work" "$work.log"
  return "$status"
}

failed=0
running=0
for bin in "$build"/tools/fuzz/fuzz_*; do
  [[ -x "$bin" ]] || continue
  if ((running >= jobs)); then
    wait -n || failed=1
    running=$((running - 1))
  fi
  run_one "$bin" &
  running=$((running + 1))
done
while ((running > 0)); do
  wait -n || failed=1
  running=$((running - 1))
done
exit "$failed"
