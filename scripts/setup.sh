#!/usr/bin/env bash
# Installs every Debian package the build and the tests need, and the packages named as arguments (the tools of one
# script). Idempotent and non-interactive.
set -euo pipefail

packages=(
  clang-19 libclang-19-dev llvm-19-dev libclang-rt-19-dev
  libboost1.81-dev libboost-program-options1.81-dev libboost-serialization1.81-dev
  libboost-filesystem1.81-dev libboost-system1.81-dev libboost-log1.81-dev
  libboost-regex1.81-dev libboost-date-time1.81-dev
  libjsoncpp-dev libxerces-c-dev libzip-dev zlib1g-dev libzstd-dev libcurl4-openssl-dev libssl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  cmake ninja-build make g++ pkg-config ccache lld clang-tidy-19 python3
)

packages+=("$@")

missing=()
for p in "${packages[@]}"; do
  if [[ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)" != "install ok installed" ]]; then
    missing+=("$p")
  fi
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
