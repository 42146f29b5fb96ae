#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, checks formatting and licence lines, builds and runs every test headless
# on a private X server, then again under sanitizers, then fuzzes the readers of outside input.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/setup.sh"
"$root/scripts/check-sources.sh"
"$root/scripts/build.sh"
"$root/scripts/headless.sh" ctest --test-dir "$root/build" --output-on-failure "$@"
"$root/scripts/sanitized-tests.sh" "$@"
"$root/scripts/fuzz.sh"
