#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command on a private Xvfb display with a window manager, quiet audio and no system bus.
set -euo pipefail

scratch=$(mktemp -d)
cleanup() {
  [ -n "${wm_pid:-}" ] && kill "$wm_pid" 2>/dev/null || true
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT

exec 3>"$scratch/display"
# No reset when the last client leaves: the xprop below would take the server down under a slow openbox.
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp -noreset >"$scratch/xvfb.log" 2>&1 &
xvfb_pid=$!
# However long a loaded machine takes; a server that has died ends the wait.
while [ ! -s "$scratch/display" ] && kill -0 "$xvfb_pid" 2>/dev/null; do sleep 0.1; done
export DISPLAY=:$(head -n1 "$scratch/display")

# Tests see a HOME whose ALSA default is the null device, so nothing sounds and nothing fails.
export HOME=$scratch/home
mkdir -p "$HOME/Desktop"
printf 'pcm.!default { type null }\n' >"$HOME/.asoundrc"
export XDG_RUNTIME_DIR=$scratch/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
# Nothing here may ever reach the real logind; tests that need a bus start their own.
export DBUS_SYSTEM_BUS_ADDRESS=unix:path=$scratch/no-system-bus
unset DBUS_SESSION_BUS_ADDRESS

openbox >"$scratch/openbox.log" 2>&1 &
wm_pid=$!
# The tests start once the window manager has announced itself on the root window.
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
  kill -0 "$wm_pid" 2>/dev/null || break
  sleep 0.1
done

"$@"
