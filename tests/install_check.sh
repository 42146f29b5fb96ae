#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks that a desktop finds what it needs there.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
test -x "$prefix/bin/kinorama"
test -s "$prefix/share/icons/hicolor/scalable/apps/kinorama.svg"
entry=$prefix/share/applications/kinorama.desktop
desktop-file-validate "$entry"
grep -qx 'Exec=kinorama %f' "$entry"
grep -q '^MimeType=.*video/mp4;' "$entry"
grep -q '^MimeType=.*audio/' "$entry"
echo "installed program, desktop entry and icon are in place; the entry is valid"
