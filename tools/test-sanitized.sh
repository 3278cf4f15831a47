#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer into
# its own folder and runs the tests there. Any report fails the run: the
# sanitizers stop the program at the first finding.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
BUILD_DIR=${ASAN_BUILD_DIR:-build-asan}
SAN="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
# -O1, as the sanitizers' own manuals advise, and line tables only (-g1): a
# report's stack still names file and line of every frame; -O2 and full
# debug information make the instrumented build take twice as long.
OPT="-O1 -g1 -DNDEBUG"
echo "[ci $(date -u +%T)] asan: configure"
# Test sources compiled together as in tools/build.sh (TARVIK_TEST_GRUPPE).
GRUPPE=${TARVIK_TEST_GRUPPE:-0}
if [ ! -f "$BUILD_DIR/build.ninja" ] || ! grep -qx "TARVIK_TEST_TIMEOUT:STRING=600" "$BUILD_DIR/CMakeCache.txt" \
   || ! grep -qx "CMAKE_CXX_FLAGS_RELWITHDEBINFO:STRING=$OPT" "$BUILD_DIR/CMakeCache.txt" \
   || ! grep -qx "TARVIK_TEST_GRUPPE:STRING=$GRUPPE" "$BUILD_DIR/CMakeCache.txt"; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTARVIK_BUILD_BENCH=OFF -DTARVIK_TEST_TIMEOUT=600 -DTARVIK_TEST_GRUPPE="$GRUPPE" \
    -DCMAKE_C_FLAGS="$SAN" -DCMAKE_CXX_FLAGS="$SAN" \
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="$OPT" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$OPT" \
    -DCMAKE_EXE_LINKER_FLAGS="$SAN" -DCMAKE_SHARED_LINKER_FLAGS="$SAN"
fi
echo "[ci $(date -u +%T)] asan: build"
cmake --build "$BUILD_DIR" -- -j"$(nproc)"
# The leak check's own tracer crashes on a thread's dynamic TLS list that it
# follows through its __tls_get_addr hook (seen at the end of a printing
# test); without the hook it reads
# the same blocks through the thread's own TLS.
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=0:detect_leaks=1:strict_string_checks=1:intercept_tls_get_addr=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
export LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
echo "[ci $(date -u +%T)] asan: tests"
QT_QPA_PLATFORM=offscreen ctest --test-dir "$BUILD_DIR" --output-on-failure -j"$(nproc)"
