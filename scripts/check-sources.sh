#!/usr/bin/env bash
# Fails when a C++ file differs from what clang-format makes of it, or a source file lacks its
# licence line; --fix rewrites the formatting instead.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
mapfile -t cxx < <(git ls-files '*.cpp' '*.h' '*.c')
if [ "${1:-}" = --fix ]; then
  clang-format -i "${cxx[@]}"
  exit 0
fi
clang-format --dry-run --Werror "${cxx[@]}"
mapfile -t sources < <(git ls-files '*.cpp' '*.h' '*.c' '*.lua' '*.sh' 'CMakeLists.txt' '*/CMakeLists.txt' '*.cmake' '.ci/run')
unlicensed=$(grep -L 'SPDX-License-Identifier: GPL-3.0-or-later' "${sources[@]}" || true)
if [ -n "$unlicensed" ]; then
  echo "Without an SPDX licence line:" >&2
  echo "$unlicensed" >&2
  exit 1
fi
