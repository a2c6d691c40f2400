#!/usr/bin/env bash
# Installs the Debian packages the build needs when any is missing.
# As root it uses apt-get; otherwise it prints the command to run.
set -euo pipefail

# The desktop front end (SDL2, SDL2_ttf, a font, stb for PNG) and Xvfb are in the
# base list: `make test` draws in windows.
# clang and its runtime (sanitizers, libFuzzer) for the clang build and the parser fuzzer.
packages=(g++ make cmake pkg-config libglm-dev libbullet-dev libgtest-dev libgmock-dev googletest libbenchmark-dev
  libsdl2-dev libsdl2-ttf-dev fonts-dejavu-core libstb-dev xvfb clang libclang-rt-dev nlohmann-json3-dev)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

if [[ "$(id -u)" -ne 0 ]]; then
  echo "Missing packages: ${missing[*]}" >&2
  echo "Install them with: sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
