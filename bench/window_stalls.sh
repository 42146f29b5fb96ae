#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The longest time the real program's window does not answer (StallProbe's MPRIS questions every
# 10 ms) while it starts from the command line with a file, switches files 20 times over MPRIS, shows
# the first picture under the pointer, takes a folder of 10,000 files from a second launch, and quits.
# Given a second program (an earlier build), prints its figures beside. Runs inside a session bus
# with an X display and xdotool: dbus-run-session -- window_stalls.sh PROBE MEDIA KINORAMA [EARLIER]
set -euo pipefail
probe=$1 media=$(cd "$2" && pwd)
shift 2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
name=org.mpris.MediaPlayer2.kinorama
first=$media/bench-hover.mp4 second=$media/bench-360p.mp4
folder=$scratch/folder
mkdir "$folder"
for i in $(seq -w 1 10000); do ln -s "$second" "$folder/clip-$i.mp4"; done

player() {  # method [argument]: as a media key daemon asks, without waiting for the reply
  dbus-send --session --type=method_call "--dest=$name" /org/mpris/MediaPlayer2 "$@"
}

# The pointer along the lower part of the bar, as a hand looking for a scene.
hover() {  # pid
  local window X Y WIDTH HEIGHT SCREEN steps=() x
  window=$(xdotool search --sync --onlyvisible --pid "$1" --name "$(basename "$first")" | head -n1)
  eval "$(xdotool getwindowgeometry --shell "$window")"
  for x in $(seq $((X + WIDTH / 5)) 8 $((X + WIDTH * 4 / 5))); do
    steps+=(mousemove "$x" $((Y + HEIGHT - 19)) sleep 0.04)
  done
  xdotool "${steps[@]}" mousemove 0 0
}

# Prints "part longest_ms answers" for each part of one run of the program.
run_parts() {  # kinorama
  local home=$scratch/home pid probe_pid
  rm -rf "$home" && mkdir -p "$home" && printf 'pcm.!default { type null }\n' >"$home/.asoundrc"
  mkfifo "$scratch/parts"
  "$probe" "$name" <"$scratch/parts" >"$scratch/figures" &
  probe_pid=$!
  exec 4>"$scratch/parts"
  xdotool mousemove 0 0
  echo start >&4
  HOME=$home "$1" "$first" >/dev/null 2>&1 &
  pid=$!
  "$(dirname "$0")/wait_for_bus_name.sh" "$name"
  sleep 4  # the file starts two seconds after the program
  echo switches >&4
  for i in $(seq 20); do
    if ((i % 2)); then player org.mpris.MediaPlayer2.Player.OpenUri "string:file://$second"; else
      player org.mpris.MediaPlayer2.Player.OpenUri "string:file://$first"; fi
    sleep 0.25
  done
  sleep 1
  echo first-hover >&4
  hover "$pid"
  sleep 1
  echo folder >&4
  HOME=$home "$1" "$folder" >/dev/null 2>&1 || true
  sleep 4
  echo quit >&4
  player org.mpris.MediaPlayer2.Quit
  wait "$pid" 2>/dev/null || true
  exec 4>&-
  wait "$probe_pid" || true
  rm -f "$scratch/parts"
  cat "$scratch/figures"
}

run_parts "$1" >"$scratch/this"
[ $# -gt 1 ] && run_parts "$2" >"$scratch/earlier"
printf '%-12s %14s %14s\n' part "longest ms" "earlier build"
while read -r part longest answers; do
  earlier=$(awk -v p="$part" '$1 == p { print $2 }' "$scratch/earlier" 2>/dev/null || true)
  printf "%-12s %14s %14s   (%s answers)\n" "$part" "$longest" "${earlier:--}" "$answers"
done <"$scratch/this"
echo "target: <= 50 ms on an idle machine"
