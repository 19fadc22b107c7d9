#!/usr/bin/env bash
# Installs on Debian 12 what a purpose needs, and only what is missing. Safe
# to run again.
#
#   install-deps.sh [--quiet] [PURPOSE...]
#
#   posix    the POSIX build and its tests (default and bench presets), the
#            example, the Python package (pip install . in a venv) and its
#            tests
#   windows  the 32-bit Windows cross build and its tests under Wine
#   checks   the format check, the sanitizers, the fuzzers, valgrind, the
#            browser and PDF tools of the HTML report, the packaging checks
#            and the WebAssembly build
#   all      all of the above (the default)
#
# --quiet sends apt's output to a log file and says on standard error, in one
# line, what is being installed and where that log is.
set -euo pipefail

usage() {
  sed -n '5,17s/^# \{0,1\}//p' "$0" >&2
  exit 2
}

posix=(
  cmake g++ make pkg-config
  googletest libgtest-dev libbenchmark-dev
  nlohmann-json3-dev libcli11-dev libpng-dev
  libxml2-utils python3-jsonschema librsvg2-bin
  python3-pip python3-venv python3-setuptools python3-wheel python3-dev pybind11-dev
  python3-pytest python3-pandas python3-matplotlib
)
windows=(g++-mingw-w64-i686 wine wine32 xvfb xauth icoutils)
checks=(
  clang-format clang libclang-rt-14-dev libfuzzer-14-dev valgrind
  chromium poppler-utils
  lintian dpkg-dev file
  emscripten nodejs
)

quiet=false
purposes=()
for argument in "$@"; do
  case $argument in
    --quiet) quiet=true ;;
    posix | windows | checks) purposes+=("$argument") ;;
    all) purposes+=(posix windows checks) ;;
    *) usage ;;
  esac
done
[ ${#purposes[@]} -eq 0 ] && purposes=(posix windows checks)

packages=()
for purpose in "${purposes[@]}"; do
  declare -n list=$purpose
  packages+=("${list[@]}")
  unset -n list
done

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    [[ " ${missing[*]} " == *" $package "* ]] || missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "install-deps: missing packages for ${purposes[*]}: ${missing[*]};" \
       "run this script as root to install them" >&2
  exit 1
fi

install() {
  # wine32 is an i386 package.
  if [[ " ${missing[*]} " == *" wine32 "* ]] &&
     ! dpkg --print-foreign-architectures | grep -qx i386; then
    dpkg --add-architecture i386
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${missing[@]}"
}

if ! $quiet; then
  install
  exit
fi
log=${TMPDIR:-/tmp}/gyrocap-install-deps.log
echo "install-deps: installing ${missing[*]} (for ${purposes[*]}); apt's output goes to $log" >&2
if ! install >"$log" 2>&1; then
  echo "install-deps: apt-get failed; see $log" >&2
  exit 1
fi
