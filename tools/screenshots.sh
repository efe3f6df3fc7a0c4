#!/usr/bin/env bash
# Renders the desktop program offscreen: the main window with a report, each kind
# of settings page, the about box, the condition help page, the monitors and the
# chart window, as PNG files in docs/screenshots/ (or the folder given).
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs/screenshots}
build=${TOSK_BUILD_DIR:-build}
if [[ ! -f "$build/build.ninja" && ! -f "$build/Makefile" ]]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" --target tosk_screenshots -j"$(nproc)" >/dev/null
QT_QPA_PLATFORM=offscreen "$build/shell/tosk_screenshots" "$out"
