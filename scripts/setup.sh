#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages that building, running and testing Kinorama need, only those missing.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  qt6-base-dev qt6-svg-dev libx11-dev
  libvlc-dev libavutil-dev libvlc-bin vlc-plugin-base vlc-plugin-video-output vlc-l10n
  qt6-translations-l10n  # Qt's own German texts, those of the file dialog among them
  liblnk-dev
  fonts-liberation  # with "Liberation Sans Narrow", the bar labels' stand-in for "Arial Narrow"
  ffmpeg mkvtoolnix
  clang libclang-rt-14-dev clang-format
  xvfb openbox tint2 xdotool x11-utils imagemagick
  dbus desktop-file-utils locales playerctl
  at-spi2-core python3-pyatspi  # the accessibility bus and a screen reader's view of it, for the tests
  dpkg-dev appstream man-db
  lintian devscripts  # the package test's checkers (hardening-check comes with devscripts)
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
# A German locale, so that the tests see the external tools as a German desktop does.
locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$' || $sudo localedef -i de_DE -f UTF-8 de_DE.UTF-8
