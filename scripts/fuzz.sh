#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the fuzz targets with clang into build-fuzz/ (or the folder given) and runs each one for
# FUZZ_SECONDS (default 60), seeded from fuzz/corpus/<target>/. A crash, a sanitizer report or a
# hang fails the run and leaves the input in <build>/artifacts/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-fuzz}
seconds=${FUZZ_SECONDS:-60}

cmake -S "$root/fuzz" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j2 >/dev/null

mkdir -p "$build/artifacts"
# A few bytes of a shortcut can ask liblnk for gigabytes; plain malloc only reserves them, but
# under ASan each such request takes seconds. Refusing them also covers a machine without
# overcommit, where the request fails.
export ASAN_OPTIONS=allocator_may_return_null=1:max_allocation_size_mb=256
export UBSAN_OPTIONS=print_stacktrace=1
for seeds in "$root"/fuzz/corpus/*/; do
  target=$(basename "$seeds")
  # New finds go to the build folder; the committed seeds stay as they are.
  mkdir -p "$build/corpus/$target"
  echo "Fuzzing $target for ${seconds} s"
  "$build/$target" -max_total_time="$seconds" -timeout=5 -print_final_stats=1 \
    -artifact_prefix="$build/artifacts/$target-" "$build/corpus/$target" "$seeds" \
    2>"$build/$target.log" || { tail -n 60 "$build/$target.log" >&2; exit 1; }
  grep -E '^stat::number_of_executed_units|^stat::peak_rss_mb' "$build/$target.log" | sed "s/^/  /"
done
