#!/usr/bin/env bash
# Fails when a C or C++ source of ours is not formatted as .clang-format says.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t sources < <(git ls-files '*.c' '*.h' '*.cpp' '*.hpp')
[ ${#sources[@]} -eq 0 ] && exit 0
clang-format --dry-run --Werror "${sources[@]}"
