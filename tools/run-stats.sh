#!/usr/bin/env bash
# Sets up, builds and runs a statistics run with the default settings (or the
# SETTINGS and options given, as for `tosk stats`). The report and the PBN file
# go to the directory this script was called from, wherever that is.
set -euo pipefail
here=$PWD
root=$(cd "$(dirname "$0")/.." && pwd)
echo "run-stats.sh: building tosk in $root/build (the first build takes a few minutes)" >&2
"$root/tools/setup.sh"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! { cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=Release &&
       cmake --build "$root/build" -j"$(nproc)" --target tosk; } >"$log" 2>&1; then
  cat "$log" >&2
  echo "run-stats.sh: the build failed (its output is above)" >&2
  exit 1
fi
rm -f "$log"
trap - EXIT
cd "$here"
# exec: Ctrl-C, SIGTERM and SIGHUP reach tosk itself, which stops and still reports.
exec "$root/build/tosk" stats "$@"
