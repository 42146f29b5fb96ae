#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a scratch prefix and checks that a desktop finds what it needs there.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
test -x "$prefix/bin/kinorama"
test -s "$prefix/share/icons/hicolor/scalable/apps/kinorama.svg"
entry=$prefix/share/applications/io.github.kinorama.kinorama.desktop
desktop-file-validate "$entry"
grep -qx 'Exec=kinorama %F' "$entry"
grep -qx 'TryExec=kinorama' "$entry"
grep -qx 'StartupNotify=true' "$entry"
for type in video/mp4 video/vnd.avi application/ogg audio/flac; do
  grep -q "^MimeType=\(.*;\)\?$type;" "$entry"
done
metainfo=$prefix/share/metainfo/io.github.kinorama.kinorama.metainfo.xml
appstreamcli validate --no-net "$metainfo" >/dev/null
grep -q '<launchable type="desktop-id">io.github.kinorama.kinorama.desktop</launchable>' "$metainfo"
man --warnings -l "$prefix/share/man/man1/kinorama.1.gz" 2>&1 >/dev/null | { ! grep .; }
echo "installed program, desktop entry, icon, man page and metainfo are in place and valid"
