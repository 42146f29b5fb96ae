#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds everything with AddressSanitizer, LeakSanitizer and UBSan into build-asan/ (the preset
# "sanitize" of CMakePresets.json) and runs the whole test suite there on a private X server. Any
# report from our code fails the run, also one from a program a test starts (reports go to files,
# which are checked afterwards).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-asan
suppressions=$root/tests/sanitizers

# CMake looks for presets in the working folder.
(cd "$root" && cmake --preset sanitize >/dev/null && cmake --build --preset sanitize >/dev/null)

reports=$build/sanitizer-reports
rm -rf "$reports"
mkdir -p "$reports"
# Full stacks through the uninstrumented system libraries, so suppressions can tell them from ours.
# GCC 12's runtime mistakes some dynamic TLS blocks for old glibc ones and reads a wrong range
# through its __tls_get_addr hook; the leak checker's tracer then crashes at exit now and then.
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:fast_unwind_on_malloc=0:intercept_tls_get_addr=0:log_path=$reports/asan
export LSAN_OPTIONS=suppressions=$suppressions/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1:log_path=$reports/ubsan

status=0
# The end-to-end test drives the built program by the wall clock (a pause must hold for seconds);
# the instrumented program is several times slower, so that test runs in the plain build only, as
# do the checks of what gets installed and packaged, which run no code of ours.
"$root/scripts/headless.sh" ctest --test-dir "$build" --output-on-failure -E "WindowEndToEndTest|InstallTest|PackageTest" "$@" || status=$?
# LeakSanitizer also writes a note alone when it could not stop a thread for its check; only a
# report with an error or a runtime error is a finding.
findings=$(grep -lE 'ERROR:|runtime error' "$reports"/* 2>/dev/null || true)
if [ -n "$findings" ]; then
  echo "Sanitizer reports:" >&2
  for report in $findings; do
    echo "== $report" >&2
    cat "$report" >&2
  done
  status=1
fi
exit "$status"
