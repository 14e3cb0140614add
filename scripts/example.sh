#!/usr/bin/env bash
# Sets up, builds and runs the main job on the example module in examples/.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${BUILD_DIR:-$root/build}"

BUILD_DIR="$build_dir" bash "$root/scripts/build.sh"
cmake --build "$build_dir" --target run_example
