#!/usr/bin/env bash
# Builds the libFuzzer targets of the file readers with clang in build-fuzz
# and runs each for a while over its corpus, four at a time.
#
#   tools/fuzz.sh [seconds-per-target, default 60] [target ...]
#
# Seeds come from fuzz/corpus/<target>/ and are only read; new inputs go to
# build-fuzz/corpus/<target>/, findings (crash-*, leak-*, timeout-*, oom-*)
# to build-fuzz/findings/<target>/ with the log beside them. A finding
# belongs, once mended, in fuzz/corpus/<target>/ as crash-<what>, where the
# normal tests replay it (test_fuzz). Exits 1 when anything was found.
set -euo pipefail

seconds=${1:-60}
shift || true
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TARVIK_FUZZ_BUILD:-$root/build-fuzz}
parallel=${TARVIK_FUZZ_PARALLEL:-4}
all=(ini cp1252 numtext sprachdatei sprachdatei_gepackt sprachladen datendatei filter benutzermedium positionsdatei emf drucktemp altdatei projekttabelle direktladen mdbausgabe dbf biff_strom biff_datei zuordnung neuigkeiten gesehen katalog artikelcode preisbedingung einfuegen hilfekarte)
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=("${all[@]}")

if ! command -v clang++ >/dev/null 2>&1 \
   || ! compgen -G "/usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a" >/dev/null; then
  echo "Installing clang and the libFuzzer runtime"
  apt-get update
  apt-get install -y clang libclang-rt-dev
fi

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DTARVIK_FUZZ=ON -DTARVIK_BUILD_TESTS=OFF -DTARVIK_BUILD_BENCH=OFF >/dev/null
ninja -C "$build" -j"${TARVIK_FUZZ_JOBS:-3}" fuzz_targets

run_one() {
  local t=$1 seconds=$2 root=$3 build=$4
  local work=$build/corpus/$t found=$build/findings/$t
  mkdir -p "$work" "$found"
  # Language files are some 30 kB; the other inputs need far less, and
  # shorter inputs mutate faster.
  local max_len=8192
  case $t in sprach*) max_len=70000 ;; esac
  # -timeout: an input that takes over 10 s counts as a hang; the RSS
  # limit is libFuzzer's default, stated for clarity.
  # Libraries that keep their caches for the life of the process (fontconfig
  # behind Qt's fonts) are not our leaks: tools/lsan.supp.
  ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1} UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1} \
    LSAN_OPTIONS="suppressions=$root/tools/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}" \
    "$build/bin/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len="$max_len" \
    -print_final_stats=1 -artifact_prefix="$found/" "$work" "$root/fuzz/corpus/$t" \
    >"$found/log" 2>&1 || true
  local runs
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$found/log" | tail -1)
  local n
  n=$(find "$found" -maxdepth 1 -type f ! -name log | wc -l)
  printf '%-22s runs %-10s findings %s\n' "$t" "${runs:-?}" "$n"
}
export -f run_one

printf '%s\n' "${targets[@]}" |
  xargs -P "$parallel" -I{} bash -c 'run_one "$@"' _ {} "$seconds" "$root" "$build" |
  tee "$build/fuzz-summary.txt"

if grep -qv 'findings 0$' "$build/fuzz-summary.txt"; then
  echo "Findings in $build/findings/ (see each target's log)"
  exit 1
fi
