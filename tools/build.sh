#!/usr/bin/env bash
# Configures and builds everything into build/ (BUILD_DIR). Configures again
# when the folder is new or one of the options below differs from the cache
# (a folder configured by hand or by another script).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
OPTIONS=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
# CI (.ci/run) asks for line tables only (TARVIK_DEBUG=-g1): the same code,
# a fraction of the debug information to write.
if [ -n "${TARVIK_DEBUG:-}" ]; then
  OPTIONS+=("-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 $TARVIK_DEBUG -DNDEBUG"
            "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 $TARVIK_DEBUG -DNDEBUG")
fi
# CI also compiles the test sources of a folder together (TARVIK_TEST_GRUPPE
# to a unit, tests/CMakeLists.txt).
if [ -n "${TARVIK_TEST_GRUPPE:-}" ]; then
  OPTIONS+=("-DTARVIK_TEST_GRUPPE=$TARVIK_TEST_GRUPPE")
fi
configure=0
if [ ! -f "$BUILD_DIR/build.ninja" ] || [ ! -f "$BUILD_DIR/CMakeCache.txt" ]; then
  configure=1
else
  for o in "${OPTIONS[@]}"; do
    name=${o#-D}; value=${name#*=}; name=${name%%=*}
    grep -qxE "${name}(:[A-Z]+)?=${value}" "$BUILD_DIR/CMakeCache.txt" || configure=1
  done
fi
if [ "$configure" = 1 ]; then
  echo "[ci $(date -u +%T)] configure"
  cmake -S . -B "$BUILD_DIR" -G Ninja "${OPTIONS[@]}"
fi
echo "[ci $(date -u +%T)] build"
cmake --build "$BUILD_DIR" -- -j"$(nproc)"
