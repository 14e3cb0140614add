#!/usr/bin/env bash
# Sets up, builds and runs every test: the Release build with warnings as errors, the lint checks of .clang-tidy on
# every project source, the whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer, and the threaded
# tests under ThreadSanitizer.
#
# Lint (scripts/lint.py, its results kept in the ccache folder) reads only the Release build's compilation database
# and the sources, so it runs at low priority beside the stages after the Release build and is waited for at the end.
# The sanitizer builds optimise at -O1: enough for their checks, and faster to compile than -O3.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${BUILD_DIR:-$root/build}"
jobs="$(nproc)"
sanitizer_flags=(-DFNATLAS_WERROR=ON -DFNATLAS_BENCH=OFF
  "-DCMAKE_C_FLAGS_RELEASE=-O1 -DNDEBUG" "-DCMAKE_CXX_FLAGS_RELEASE=-O1 -DNDEBUG")

BUILD_DIR="$build_dir" bash "$root/scripts/build.sh" -DFNATLAS_WERROR=ON

# In its own process group, so a failing stage ends lint and its clang-tidy runs together.
setsid --wait nice -n 10 python3 "$root/scripts/lint.py" --build "$build_dir" --jobs "$jobs" > "$build_dir/lint.log" 2>&1 &
lint_pid=$!
trap 'kill -- "-$lint_pid" 2> /dev/null || true' EXIT

ctest --test-dir "$build_dir" --output-on-failure -j "$jobs"

BUILD_DIR="$build_dir-asan" bash "$root/scripts/build.sh" "${sanitizer_flags[@]}" -DFNATLAS_SANITIZE=address,undefined
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$build_dir-asan" --output-on-failure -j "$jobs"

BUILD_DIR="$build_dir-tsan" BUILD_TARGET=threaded_tests bash "$root/scripts/build.sh" \
  "${sanitizer_flags[@]}" -DFNATLAS_SANITIZE=thread
TSAN_OPTIONS=halt_on_error=1 ctest --test-dir "$build_dir-tsan" -L threaded --output-on-failure -j "$jobs"

lint_status=0
wait "$lint_pid" || lint_status=$?
trap - EXIT
cat "$build_dir/lint.log"
[[ "$lint_status" -eq 0 ]] || exit 1
grep -qE '^lint: [1-9][0-9]* files checked' "$build_dir/lint.log" || { echo "lint checked no file" >&2; exit 1; }
