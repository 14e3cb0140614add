#!/usr/bin/env bash
# Installs the dependencies, then configures and builds the whole tree (Release, Ninja, clang++-19).
# BUILD_DIR chooses the build folder (default: build), BUILD_TARGET one target instead of all, JOBS the number of
# parallel jobs (default: Ninja's), BUILD_TYPE the CMake build type (default: Release). Arguments are CMake cache
# settings (-DNAME=VALUE). The folder is configured when it is new, when arguments are given or when BUILD_TYPE is set;
# otherwise an existing folder keeps its settings, its build type included.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${BUILD_DIR:-$root/build}"

bash "$root/scripts/setup.sh"

# Let ccache share results between clones in different folders.
export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=1
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}"

if [[ ! -f "$build_dir/build.ninja" || $# -gt 0 || -n "${BUILD_TYPE:-}" ]]; then
  cmake -S "$root" -B "$build_dir" -G Ninja \
    -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-Release}" \
    -DCMAKE_C_COMPILER=clang-19 -DCMAKE_CXX_COMPILER=clang++-19 \
    "$@"
fi
cmake --build "$build_dir" ${JOBS:+-j "$JOBS"} ${BUILD_TARGET:+--target "$BUILD_TARGET"}
