#!/usr/bin/env bash
# Installs what is missing, builds and runs every test headless on a private X server, then
# again under sanitizers, then fuzzes the readers of outside input.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
"$root/scripts/headless.sh" ctest --test-dir "$root/build" --output-on-failure "$@"
"$root/scripts/sanitized-tests.sh" "$@"
"$root/scripts/fuzz.sh"
