#!/usr/bin/env bash
# Sets up, builds and runs every test: the Release build with warnings as errors, the lint checks of .clang-tidy on
# every project source, the whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer, and the threaded
# tests under ThreadSanitizer.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${BUILD_DIR:-$root/build}"
jobs="$(nproc)"

BUILD_DIR="$build_dir" bash "$root/scripts/build.sh" -DFNATLAS_WERROR=ON
ctest --test-dir "$build_dir" --output-on-failure -j "$jobs"

run-clang-tidy-19 -p "$build_dir" -j "$jobs" -quiet \
  "^$root/(support|fnatlas|installer|registration|apps|hookpoints|ident|calltrace|platform|delivery)/" > "$build_dir/lint.log" 2>&1 ||
  { grep -E -A3 '(error|warning):' "$build_dir/lint.log" || tail -50 "$build_dir/lint.log"; exit 1; }

BUILD_DIR="$build_dir-asan" bash "$root/scripts/build.sh" \
  -DFNATLAS_WERROR=ON -DFNATLAS_BENCH=OFF -DFNATLAS_SANITIZE=address,undefined
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$build_dir-asan" --output-on-failure -j "$jobs"

BUILD_DIR="$build_dir-tsan" BUILD_TARGET=threaded_tests bash "$root/scripts/build.sh" \
  -DFNATLAS_WERROR=ON -DFNATLAS_BENCH=OFF -DFNATLAS_SANITIZE=thread
TSAN_OPTIONS=halt_on_error=1 ctest --test-dir "$build_dir-tsan" -L threaded --output-on-failure -j "$jobs"
