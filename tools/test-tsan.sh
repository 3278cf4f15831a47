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
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTARVIK_BUILD_BENCH=OFF -DTARVIK_TSAN_KATALOG=ON \
    -DCMAKE_C_FLAGS="$SAN" -DCMAKE_CXX_FLAGS="$SAN" \
    -DCMAKE_EXE_LINKER_FLAGS="$SAN" -DCMAKE_SHARED_LINKER_FLAGS="$SAN"
fi
ninja -C "$BUILD_DIR" -j"${TSAN_JOBS:-$(nproc)}" test_katalog_faden
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$PWD/tools/tsan.supp${TSAN_OPTIONS:+:$TSAN_OPTIONS}"
# The loader's tests several times over: a race shows only in some runs.
QT_QPA_PLATFORM=offscreen "$BUILD_DIR/bin/test_katalog_faden" --gtest_repeat="${TSAN_REPEAT:-20}" --gtest_brief=1
