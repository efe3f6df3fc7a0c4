#!/usr/bin/env bash
# Sets up, builds and runs a statistics run with the default settings; the report
# and the PBN file go to the current directory.
set -euo pipefail
here=$PWD
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/setup.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build" -j"$(nproc)" --target tosk >/dev/null
cd "$here"
exec "$root/build/tosk" stats "$@"
