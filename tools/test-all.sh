#!/usr/bin/env bash
# Sets up, builds and runs every test: the normal build (engine, command line,
# desktop program offscreen), the ASan+UBSan build of the engine tests, and a
# bounded run of each libFuzzer target.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

echo "== normal build" >&2
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

echo "== ASan+UBSan build of the engine" >&2
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOSK_SANITIZE=ON \
  -DTOSK_GUI=OFF -DTOSK_BENCH=OFF >/dev/null
cmake --build build-asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j"$jobs"

if ls tools/fuzz/fuzz_*.cpp >/dev/null 2>&1; then
  echo "== fuzz targets (bounded)" >&2
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTOSK_FUZZ=ON -DTOSK_GUI=OFF -DTOSK_BENCH=OFF >/dev/null
  cmake --build build-fuzz -j"$jobs"
  tools/fuzz/run-all.sh build-fuzz "${TOSK_FUZZ_SECONDS:-20}"
fi
echo "all tests passed" >&2
