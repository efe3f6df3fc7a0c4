#!/usr/bin/env bash
# Sets up, builds and runs a statistics run with the default settings.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)" --target tosk >/dev/null
exec build/tosk stats "$@"
