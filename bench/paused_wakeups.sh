#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Prints how often a paused player's threads wake up: the voluntary context switches per second of
# every thread of the process, and of its GUI and D-Bus threads alone, counted over 5 s.
# Usage: paused_wakeups.sh kinorama|mpv <player binary> <clip>   (needs an X display)
set -euo pipefail
seconds=5

# The GUI thread is the process's first thread; Qt's D-Bus thread is called QDBusConnection.
is_own() {  # task pid
  [ "${1##*/}" = "$2" ] || grep -qx QDBusConnection "$1/comm" 2>/dev/null
}

switches() {  # pid [own]
  local total=0 task count
  for task in /proc/"$1"/task/*; do
    if [ -n "${2:-}" ] && ! is_own "$task" "$1"; then continue; fi
    count=$(awk '/^voluntary_ctxt_switches/ { print $2 }' "$task/status" 2>/dev/null || true)
    total=$((total + ${count:-0}))
  done
  echo "$total"
}

report() {  # name pid
  local all own
  all=$(switches "$2")
  own=$(switches "$2" own)
  sleep "$seconds"
  all=$(($(switches "$2") - all))
  own=$(($(switches "$2" own) - own))
  awk -v a="$all" -v o="$own" -v s="$seconds" -v n="$1" \
    'BEGIN { printf "%-10s paused: all threads %5.1f wake-ups/s, GUI + D-Bus %5.1f/s\n", n, a / s, o / s }'
}

case "$1" in
  --report)
    report "$2" "$3"
    ;;
  mpv)
    "$2" --pause --no-config --really-quiet --vo=x11 "$3" >/dev/null 2>&1 &
    pid=$!
    sleep 3
    report mpv "$pid"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    ;;
  kinorama)
    # Paused over MPRIS, as a desktop would, on a session bus of its own.
    dbus-run-session -- bash -c '
      "$1" "$2" >/dev/null 2>&1 &
      pid=$!
      sleep 3
      dbus-send --session --type=method_call --dest=org.mpris.MediaPlayer2.kinorama /org/mpris/MediaPlayer2 \
        org.mpris.MediaPlayer2.Player.Pause
      sleep 1
      "$0" --report kinorama "$pid"
      kill "$pid"
      wait "$pid" 2>/dev/null || true
    ' "$0" "$2" "$3"
    ;;
esac
