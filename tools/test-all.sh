#!/usr/bin/env bash
# Sets up, builds and runs every test: the normal build (engine, command line,
# desktop program offscreen), the Debian package made from it, the desktop program
# under Xvfb and openbox, then one clang build with ASan+UBSan that runs the engine
# tests again and each libFuzzer target for a bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

echo "== normal build" >&2
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

echo "== Debian package: built, unpacked, run and checked" >&2
tools/test-package.sh build

echo "== desktop program on a real X server (Xvfb, openbox)" >&2
tools/gui-x11-test.sh build

echo "== ASan+UBSan build of the engine (clang), tests and fuzz targets" >&2
CC=clang CXX=clang++ cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=None \
  -DCMAKE_CXX_FLAGS="-O1 -g1" -DTOSK_SANITIZE=ON -DTOSK_FUZZ=ON -DTOSK_GUI=OFF \
  -DTOSK_BENCH=OFF >/dev/null
cmake --build build-asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j"$jobs"

echo "== fuzz targets (bounded)" >&2
tools/fuzz/run-all.sh build-asan "${TOSK_FUZZ_SECONDS:-20}"
echo "all tests passed" >&2
