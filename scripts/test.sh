#!/usr/bin/env bash
# Sets up, builds and runs every test: the Release build with warnings as errors, the whole suite again under
# AddressSanitizer and UndefinedBehaviorSanitizer, and the threaded tests under ThreadSanitizer.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${BUILD_DIR:-$root/build}"
jobs="$(nproc)"

BUILD_DIR="$build_dir" bash "$root/scripts/build.sh" -DFNATLAS_WERROR=ON
ctest --test-dir "$build_dir" --output-on-failure -j "$jobs"

BUILD_DIR="$build_dir-asan" bash "$root/scripts/build.sh" \
  -DFNATLAS_WERROR=ON -DFNATLAS_BENCH=OFF -DFNATLAS_SANITIZE=address,undefined
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$build_dir-asan" --output-on-failure -j "$jobs"

BUILD_DIR="$build_dir-tsan" BUILD_TARGET=threaded_tests bash "$root/scripts/build.sh" \
  -DFNATLAS_WERROR=ON -DFNATLAS_BENCH=OFF -DFNATLAS_SANITIZE=thread
TSAN_OPTIONS=halt_on_error=1 ctest --test-dir "$build_dir-tsan" -L threaded --output-on-failure -j "$jobs"
