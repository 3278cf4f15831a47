#!/usr/bin/env bash
# Runs a program on an X display of its own with a window manager, as a user
# sees the windows: Xvfb on a free display (it picks the number itself),
# openbox on it, then the program with QT_QPA_PLATFORM=xcb. Both servers are
# stopped when the program ends, however it ends; the program's exit status
# is the script's.
#
#   tools/mit-fenstermanager.sh PROGRAM [ARGS...]
#
# ctest runs the window-manager tests (test_fenster) through it.
set -euo pipefail

if [ $# -lt 1 ]; then
  sed -n '2,9p' "$0"
  exit 2
fi
for p in Xvfb openbox xprop; do
  command -v "$p" >/dev/null || { echo "mit-fenstermanager: $p is missing (bash tools/setup.sh installs it)" >&2; exit 1; }
done

tmp=$(mktemp -d)
xvfb_pid=""
wm_pid=""
aufraeumen() {
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null && wait "$wm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$tmp"
}
trap aufraeumen EXIT
trap 'exit 130' INT TERM

# Xvfb writes the display number it chose to the file once it listens.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$tmp/display" 2>"$tmp/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 1 200); do
  [ -s "$tmp/display" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || { cat "$tmp/xvfb.log" >&2; exit 1; }
  sleep 0.05
done
[ -s "$tmp/display" ] || { echo "mit-fenstermanager: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$tmp/display")"

# openbox with its defaults, no session manager; it is ready once it has
# set its check window on the root.
HOME="$tmp" XDG_CONFIG_HOME="$tmp" openbox --sm-disable >"$tmp/openbox.log" 2>&1 &
wm_pid=$!
for _ in $(seq 1 200); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
  kill -0 "$wm_pid" 2>/dev/null || { cat "$tmp/openbox.log" >&2; exit 1; }
  sleep 0.05
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" \
  || { echo "mit-fenstermanager: openbox did not start" >&2; exit 1; }

export QT_QPA_PLATFORM=xcb
# Under AddressSanitizer: the X keyboard library reads strings in a way
# strict_string_checks reports although nothing is wrong; the later option
# wins.
if [ -n "${ASAN_OPTIONS:-}" ]; then
  export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"
fi
# Not exec: the trap stops the servers once the program is done.
set +e
"$@"
status=$?
set -e
exit "$status"
