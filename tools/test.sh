#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
echo "[ci $(date -u +%T)] setup"
bash tools/setup.sh
bash tools/build.sh
BUILD_DIR=${BUILD_DIR:-build}
echo "[ci $(date -u +%T)] tests"
QT_QPA_PLATFORM=offscreen ctest --test-dir "$BUILD_DIR" --output-on-failure -j"$(nproc)"
