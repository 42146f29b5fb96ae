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
# libVLC's plugins and messages, Qt's German texts and the bar font are loaded at run time, unseen by
# the linker.
for name in libvlc5 vlc-plugin-base vlc-plugin-video-output vlc-l10n qt6-translations-l10n fonts-liberation \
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
desktop-file-validate "$root/usr/share/applications/io.github.kinorama.kinorama.desktop"
# Even the pedantic remarks of the validator are taken as faults.
appstreamcli validate --pedantic --no-net "$root/usr/share/metainfo/io.github.kinorama.kinorama.metainfo.xml" |
  { ! grep '^[EWIP]: '; }
zcat "$root/usr/share/man/man1/kinorama.1.gz" | grep -q '^\.SH SYNOPSIS'

# The changelog's latest entry is the packaged version.
zcat "$root/usr/share/doc/kinorama/changelog.gz" >"$scratch/changelog"
test "$(dpkg-parsechangelog -l "$scratch/changelog" -S Version)" = "$(dpkg-deb -f "$package" Version)"
# Built with Debian's hardening. Two of the checker's marks no program here can earn: fortified
# libc calls (the program makes none that a size known at build time could check; lintian, too,
# passes the bare memcpy, memmove and memset that remain) and control-flow protection (Debian 12's
# C start files lack it, so the linker drops it from every program).
hardening-check --nofortify --nocfprotection "$root/usr/bin/kinorama"
# Stripped as Debian strips, of the compiler's notes too (lintian only remarks on them).
readelf -SW "$root/usr/bin/kinorama" | { ! grep -E ' \.(comment|note) '; }
# As Debian's policy checker wants a package: its errors and warnings fail, its remarks are shown.
# Run as root, as in a container, it wants to be told that this is meant.
allow_root=()
[ "$(id -u)" -ne 0 ] || allow_root=(--allow-root)
lintian --pedantic --display-info --fail-on error,warning "${allow_root[@]}" "$package"
echo "the package holds program, desktop entry, icon, man page, metainfo, copyright and changelog, depends on"
echo "what they need, is hardened and passes lintian"
