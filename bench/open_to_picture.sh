#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The first picture as a person waits for it: each player already runs, idle, with its window up;
# the clip is asked for the way the desktop asks (MPRIS OpenUri for Kinorama and VLC, mpv's own
# loadfile) and the time runs until the clip's picture is on the X screen. Run by run.sh inside a
# private session bus; prints one line per player with the median of the rounds, then the ratios.
# Usage: open_to_picture.sh KINORAMA FIRST_PICTURE ROUNDS CLIP...
set -euo pipefail
kinorama=$1 first_picture=$2 rounds=$3
shift 3
here=$(dirname "$0")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

open_uri() {  # player-name uri: the request as a media key daemon sends it, without waiting for the reply
  request=(run dbus-send --session --type=method_call "--dest=org.mpris.MediaPlayer2.$1" /org/mpris/MediaPlayer2
    org.mpris.MediaPlayer2.Player.OpenUri "string:$2")
}

# Starts one player idle, waits until it can take the request, times the request, stops the player.
time_one() {  # player clip
  local clip=$2 pid
  case "$1" in
    kinorama)
      "$kinorama" >/dev/null 2>&1 &
      pid=$!
      "$here/wait_for_bus_name.sh" org.mpris.MediaPlayer2.kinorama
      xdotool search --sync --onlyvisible --pid "$pid" >/dev/null
      open_uri kinorama "file://$clip" ;;
    cvlc | cvlc-x11)
      local output=()
      [ "$1" = cvlc-x11 ] && output=(--vout=xcb_x11)
      cvlc --no-osd --control dbus "${output[@]}" >/dev/null 2>&1 &
      pid=$!
      "$here/wait_for_bus_name.sh" org.mpris.MediaPlayer2.vlc
      open_uri vlc "file://$clip" ;;
    mpv-x11)
      mpv --no-config --really-quiet --idle=yes --force-window=yes --vo=x11 \
        --input-ipc-server="$scratch/mpv.socket" >/dev/null 2>&1 &
      pid=$!
      until [ -S "$scratch/mpv.socket" ]; do sleep 0.05; done
      xdotool search --sync --onlyvisible --pid "$pid" >/dev/null
      request=(socket "$scratch/mpv.socket" "{\"command\":[\"loadfile\",\"$clip\"]}"$'\n') ;;
  esac
  "$first_picture" "${request[@]}" || true
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  rm -f "$scratch/mpv.socket"
}

median() {
  sort -g | awk '$1 != "-" { v[++n] = $1 } END { if (n) print v[int((n + 1) / 2)]; else print "-" }'
}

players=(kinorama cvlc cvlc-x11 mpv-x11)
for clip in "$@"; do
  echo "-- $(basename "$clip"): open request to first picture on screen, ms (median of $rounds)"
  declare -A times=()
  # Every round takes the players in the same order, so a change of load falls on all alike.
  for _ in $(seq "$rounds"); do
    for player in "${players[@]}"; do times[$player]+="$(time_one "$player" "$clip")"$'\n'; done
  done
  declare -A medians=()
  for player in "${players[@]}"; do
    medians[$player]=$(median <<<"${times[$player]}")
    printf '%-10s %6s\n' "$player" "${medians[$player]}"
  done
  for peer in cvlc cvlc-x11 mpv-x11; do
    awk -v k="${medians[kinorama]}" -v p="${medians[$peer]}" -v name="$peer" \
      'BEGIN { if (k != "-" && p != "-" && p > 0) printf "kinorama / %-9s %.2f (target <= 1)\n", name, k / p }'
  done
  unset times medians
done
