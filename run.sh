#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds and starts Kinorama on the given file (or on a demo clip).
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" >/dev/null

file=${1:-}
if [ -z "$file" ]; then
  file=$root/build/demo/kinorama-demo.mp4
  if [ ! -f "$file" ]; then
    mkdir -p "$(dirname "$file")"
    ffmpeg -hide_banner -loglevel error -y -f lavfi -i testsrc2=size=640x360:rate=25:duration=20 \
      -f lavfi -i sine=frequency=440:duration=20 -c:v libx264 -pix_fmt yuv420p -c:a aac -shortest "$file"
  fi
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found. Kinorama shows video in an X11 window; without a desktop run it under Xvfb:" >&2
  echo "  Xvfb :99 & DISPLAY=:99 $root/build/kinorama \"$file\"" >&2
  exit 1
fi
exec "$root/build/kinorama" "$file"
