#!/usr/bin/env bash
# Installs the dependencies, then configures and builds the whole tree (Release, Ninja, clang++-19).
# BUILD_DIR chooses the build folder (default: build), BUILD_TARGET one target instead of all; arguments are CMake
# cache settings (-DNAME=VALUE), applied to a new or an existing build folder.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${BUILD_DIR:-$root/build}"

bash "$root/scripts/setup.sh"

# Let ccache share results between clones in different folders.
export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=1
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}"

if [[ ! -f "$build_dir/build.ninja" || $# -gt 0 ]]; then
  cmake -S "$root" -B "$build_dir" -G Ninja \
    -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-Release}" \
    -DCMAKE_C_COMPILER=clang-19 -DCMAKE_CXX_COMPILER=clang++-19 \
    "$@"
fi
cmake --build "$build_dir" ${JOBS:+-j "$JOBS"} ${BUILD_TARGET:+--target "$BUILD_TARGET"}
