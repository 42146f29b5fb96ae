#!/usr/bin/env bash
# Installs what is missing, builds and runs every test headless on a private X server.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
exec "$root/scripts/headless.sh" ctest --test-dir "$root/build" --output-on-failure "$@"
