#!/usr/bin/env bash
# Installs what is missing, builds, and starts Tarvik. Without a display the
# program runs under Xvfb (a virtual X server).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
bash tools/build.sh
BUILD_DIR=${BUILD_DIR:-build}
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run: no display found; starting Tarvik under Xvfb (a virtual display: nothing appears on any screen)"
  echo "run: Ctrl+C stops it; see README for a screenshot of the virtual display"
  exec xvfb-run -a -s "-screen 0 1280x1024x24" \
    sh -c 'echo "run: virtual display $DISPLAY"; exec "$0" "$@"' "$BUILD_DIR/bin/tarvik" "$@"
fi
exec "$BUILD_DIR/bin/tarvik" "$@"
