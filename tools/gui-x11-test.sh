#!/usr/bin/env bash
# Runs the desktop program on a real X server with a window manager: Xvfb and
# openbox on a free display, at 1366x768, 1920x1080 and 2732x1536 at a 2x scale.
# Each screen runs the x11_windows test program (documents in front and inside
# the workspace, the File Utility on typed names, the chart's labels), then
# starts tosk-gui on the document that test saved, as a user would, and checks
# with xdotool and xwininfo that its window is the active one, on the screen,
# titled after the document, and that Ctrl+Q quits it.
#
#   tools/gui-x11-test.sh [BUILD_DIR]          (default: build)
#   TOSK_X11_SHOTS=docs/screenshots tools/gui-x11-test.sh
#                       also saves the 1366x768 screenshots into that folder.
#
# Every wait polls its condition against a deadline; the X server, the window
# manager and the program are stopped on every exit.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
for tool in Xvfb openbox xdotool xwininfo xprop import; do
  command -v "$tool" >/dev/null || { echo "gui-x11-test: $tool is missing (tools/setup.sh installs it)" >&2; exit 1; }
done
for binary in "$build/shell/x11_windows" "$build/shell/tosk-gui"; do
  [[ -x "$binary" ]] || { echo "gui-x11-test: $binary is not built" >&2; exit 1; }
done
shots_wanted=${TOSK_X11_SHOTS:-}
[[ -n "$shots_wanted" ]] && shots_wanted=$(realpath "$shots_wanted")

work=$(mktemp -d "${TMPDIR:-/tmp}/tosk-x11.XXXXXX")
pids=()
stop_all() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  pids=()
}
trap 'stop_all; rm -rf "$work"' EXIT

# Polls `$@` every 0.1 s until it succeeds or `seconds` pass.
wait_for() {
  local seconds=$1
  shift
  local deadline=$((SECONDS + seconds))
  until "$@" >/dev/null 2>&1; do
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}

wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }

# start_screen WIDTHxHEIGHT: Xvfb on a free display (Xvfb picks it itself, under
# its lock file, and writes its number to fd 3) and openbox on it; DISPLAY is set.
start_screen() {
  rm -f "$work/display"
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  pids+=($!)
  if ! wait_for 10 test -s "$work/display"; then
    echo "gui-x11-test: Xvfb did not start" >&2
    cat "$work/xvfb.log" >&2
    return 1
  fi
  export DISPLAY=":$(head -n1 "$work/display")"
  wait_for 10 xwininfo -root || { echo "gui-x11-test: $DISPLAY does not answer" >&2; return 1; }
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  pids+=($!)
  wait_for 10 wm_running || { echo "gui-x11-test: openbox did not start" >&2; cat "$work/openbox.log" >&2; return 1; }
}

# A user's run of tosk-gui: it opens the document named on its command line in
# the active window, wholly on the screen, and Ctrl+Q ends it.
check_program() {
  local doc=$1 screen_w=$2 screen_h=$3 scale=$4 home="$work/home"
  mkdir -p "$home"
  HOME="$home" XDG_CONFIG_HOME="$home/.config" QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR="$scale" \
    "$build/shell/tosk-gui" "$doc" \
    >"$work/gui.log" 2>&1 &
  local gui=$!
  pids+=("$gui")
  # "tosk1 - start.tos", or "tosk1 - [start.tos]" with the document maximized.
  local title window name
  name=$(basename "$doc")
  title="^tosk1 - \[?${name//./\\.}\]?\$"
  wait_for 20 xdotool search --onlyvisible --name "$title" ||
    { echo "gui-x11-test: no window titled after $name" >&2; cat "$work/gui.log" >&2; return 1; }
  window=$(xdotool search --onlyvisible --name "$title" | head -n1)
  wait_for 10 test "$(xdotool getactivewindow 2>/dev/null)" = "$window" ||
    { echo "gui-x11-test: the window of $name is not the active one" >&2; return 1; }
  local x y w h
  eval "$(xwininfo -id "$window" | awk '/Absolute upper-left X/{print "x="$4} /Absolute upper-left Y/{print "y="$4}
                                        /^ *Width:/{print "w="$2} /^ *Height:/{print "h="$2}')"
  if ((x < 0 || y < 0 || x + w > screen_w || y + h > screen_h)); then
    echo "gui-x11-test: the window ($x,$y ${w}x$h) leaves the ${screen_w}x$screen_h screen" >&2
    return 1
  fi
  # Typed as a user types it: to the window that has the keyboard.
  xdotool key ctrl+q
  wait_for 10 bash -c "! kill -0 $gui" || { echo "gui-x11-test: Ctrl+Q did not quit tosk-gui" >&2; return 1; }
  wait "$gui" 2>/dev/null || true
}

# run_screen WIDTHxHEIGHT SCALE [SHOTS]
run_screen() {
  local size=$1 scale=$2 shots=${3:-}
  echo "== real X: ${size}, scale $scale" >&2
  start_screen "$size"
  local run="$work/run-$size-$scale"
  mkdir -p "$run"
  if ! (cd "$run" && QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR="$scale" TOSK_X11_SHOTS="$shots" \
        timeout 300 "$OLDPWD/$build/shell/x11_windows"); then
    echo "gui-x11-test: x11_windows failed on ${size} at scale $scale" >&2
    return 1
  fi
  # The test left a saved document in its folder: tosk-gui opens it as a user would.
  local w=${size%x*} h=${size#*x}
  check_program "$run/start.tos" "$w" "$h" "$scale"  # xwininfo counts device pixels
  stop_all
}

run_screen 1366x768 1 "$shots_wanted"
run_screen 1920x1080 1
run_screen 2732x1536 2

echo "gui-x11-test: passed" >&2
