#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package from the build and checks that it carries the program's files and
# depends on what the program needs at run time on Debian 12.
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch" >/dev/null
package=$(echo "$scratch"/kinorama_*.deb)

depends=$(dpkg-deb -f "$package" Depends | tr -d ' ' | tr ',' '\n' | sed 's/(.*//')
needs() {
  grep -qx "$1" <<<"$depends" && return
  echo "Depends lacks $1: $(paste -sd, <<<"$depends")" >&2
  exit 1
}
# libVLC's plugins and messages and the bar font are loaded at run time, unseen by the linker.
for name in libvlc5 vlc-plugin-base vlc-plugin-video-output vlc-l10n fonts-liberation \
  libqt6widgets6 libqt6dbus6 libqt6svg6 liblnk1; do
  needs "$name"
done

root=$scratch/root
dpkg-deb -x "$package" "$root"
# Every library the program links comes from a package it depends on.
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
for library in $(objdump -p "$root/usr/bin/kinorama" | awk '/NEEDED/ {print $2}'); do
  needs "$(dpkg -S "*/$multiarch/$library" | cut -d: -f1)"
done

test -x "$root/usr/bin/kinorama"
test -s "$root/usr/share/icons/hicolor/scalable/apps/kinorama.svg"
test -s "$root/usr/share/doc/kinorama/copyright"
desktop-file-validate "$root/usr/share/applications/io.github.kinorama.kinorama.desktop"
# Even the pedantic remarks of the validator are taken as faults.
appstreamcli validate --pedantic --no-net "$root/usr/share/metainfo/io.github.kinorama.kinorama.metainfo.xml" |
  { ! grep '^[EWIP]: '; }
zcat "$root/usr/share/man/man1/kinorama.1.gz" | grep -q '^\.SH SYNOPSIS'
echo "the package holds program, desktop entry, icon, man page and metainfo and depends on what they need"
