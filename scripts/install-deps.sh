#!/usr/bin/env bash
# Installs what the build and the tests need on Debian 12, and only what is
# missing. Safe to run again.
set -euo pipefail

packages=(
  cmake g++ make pkg-config clang-format
  googletest libgtest-dev libbenchmark-dev
  nlohmann-json3-dev libcli11-dev libpng-dev
  g++-mingw-w64-i686 wine wine32 xvfb xauth
  icoutils libxml2-utils python3-jsonschema librsvg2-bin
  chromium poppler-utils
  clang libclang-rt-14-dev libfuzzer-14-dev valgrind
  emscripten nodejs
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "install-deps: missing packages: ${missing[*]}; run this script as root to install them" >&2
  exit 1
fi
# wine32 is an i386 package.
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  dpkg --add-architecture i386
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq "${missing[@]}"
