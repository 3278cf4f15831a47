#!/usr/bin/env bash
# The catalog's loader thread under ThreadSanitizer: builds only its tests
# (test_katalog_faden, with the catalog's source and the libraries below
# it) in build-tsan/ and runs them; any report fails the run. Qt itself is
# not instrumented: the loader shares nothing through Qt but the queued
# calls to the user-interface thread, whose hand-over tools/tsan.supp
# vouches for.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${TSAN_BUILD_DIR:-build-tsan}
SAN="-fsanitize=thread -fno-omit-frame-pointer"
# Line tables only: a report's stacks still name file and line.
OPT="-O2 -g1 -DNDEBUG"
echo "[ci $(date -u +%T)] tsan: configure"
if [ ! -f "$BUILD_DIR/build.ninja" ] || ! grep -qx "CMAKE_CXX_FLAGS_RELWITHDEBINFO:STRING=$OPT" "$BUILD_DIR/CMakeCache.txt"; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTARVIK_BUILD_BENCH=OFF -DTARVIK_TSAN_KATALOG=ON \
    -DCMAKE_C_FLAGS="$SAN" -DCMAKE_CXX_FLAGS="$SAN" \
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="$OPT" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$OPT" \
    -DCMAKE_EXE_LINKER_FLAGS="$SAN" -DCMAKE_SHARED_LINKER_FLAGS="$SAN"
fi
echo "[ci $(date -u +%T)] tsan: build"
ninja -C "$BUILD_DIR" -j"${TSAN_JOBS:-$(nproc)}" test_katalog_faden
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$PWD/tools/tsan.supp${TSAN_OPTIONS:+:$TSAN_OPTIONS}"
# Every test of the program once, then the tests that start the loader
# thread (a VariantenLader of their own or the run's, through OpenCatalog)
# twenty times over, as often as before: a race shows only in some runs.
# The article-code and price-condition tests never start it and gain
# nothing from repeats.
echo "[ci $(date -u +%T)] tsan: tests"
QT_QPA_PLATFORM=offscreen "$BUILD_DIR/bin/test_katalog_faden" --gtest_brief=1
QT_QPA_PLATFORM=offscreen "$BUILD_DIR/bin/test_katalog_faden" --gtest_brief=1 \
  --gtest_filter="${TSAN_FILTER:-KatalogLader.*:KatalogDatei.*:KatalogPreis.SearchesThePriceTable:KatalogGeliefert.*}" --gtest_repeat="${TSAN_REPEAT:-20}"
