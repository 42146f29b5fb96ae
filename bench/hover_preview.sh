#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Prints what the picture under the pointer costs: CPU seconds of the real program over 10 s of a
# playing file with the pointer sweeping along the position bar, against 10 s with the pointer away
# from the window, and the peak memory of either run; medians of five rounds, each a run with the
# pointer away and one hovering: a shared machine decodes the same seconds some 20 % faster or slower
# from one run to the next.
# Usage: hover_preview.sh <kinorama binary> <clip of a minute or more>   (needs an X display and xdotool)
set -euo pipefail
seconds=10

cpu_seconds() {  # pid: user + system time so far
  awk -v tick="$(getconf CLK_TCK)" '{ sub(/^.*\) /, ""); printf "%.2f\n", ($12 + $13) / tick }' "/proc/$1/stat"
}

# The pointer goes back and forth along the bar in steps of 40 ms, as a hand looking for a scene.
sweep() {  # window geometry: x y width height
  local bar_y=$(($2 + $4 - 19)) from=$(($1 + $3 * 15 / 100)) to=$(($1 + $3 * 70 / 100)) steps=() x
  for x in $(seq "$from" 6 "$to") $(seq "$to" -6 "$from"); do steps+=(mousemove "$x" "$bar_y" sleep 0.04); done
  local until=$((SECONDS + seconds))
  while [ "$SECONDS" -lt "$until" ]; do xdotool "${steps[@]}"; done
}

# Prints "cpu_seconds peak_mb" of one run; hover: yes or no.
run_once() {  # binary clip hover
  xdotool mousemove 0 0
  "$1" "$2" >/dev/null 2>&1 &
  local pid=$! window=""
  until [ -n "$window" ]; do
    sleep 0.2
    window=$(xdotool search --onlyvisible --pid "$pid" --name "$(basename "$2")" 2>/dev/null | head -n1 || true)
  done
  sleep 3  # the file starts two seconds after the program
  local X Y WIDTH HEIGHT SCREEN
  eval "$(xdotool getwindowgeometry --shell "$window")"
  local before
  before=$(cpu_seconds "$pid")
  if [ "$3" = yes ]; then sweep "$X" "$Y" "$WIDTH" "$HEIGHT"; else sleep "$seconds"; fi
  local after peak
  after=$(cpu_seconds "$pid")
  peak=$(awk '/^VmHWM/ { printf "%.1f", $2 / 1024 }' "/proc/$pid/status")
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  awk -v b="$before" -v a="$after" -v p="$peak" 'BEGIN { printf "%.2f %s\n", a - b, p }'
}

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

still="" hover=""
for _ in 1 2 3 4 5; do
  still+=$(run_once "$1" "$2" no)$'\n'
  hover+=$(run_once "$1" "$2" yes)$'\n'
done
still_cpu=$(cut -d' ' -f1 <<<"${still%$'\n'}" | median)
still_peak=$(cut -d' ' -f2 <<<"${still%$'\n'}" | median)
hover_cpu=$(cut -d' ' -f1 <<<"${hover%$'\n'}" | median)
hover_peak=$(cut -d' ' -f2 <<<"${hover%$'\n'}" | median)
printf '%-16s %7s %8s\n' "$seconds s of 1080p" "cpu s" "peak MB"
printf '%-16s %7s %8s\n' "pointer away" "$still_cpu" "$still_peak" "hovering the bar" "$hover_cpu" "$hover_peak"
awk -v sc="$still_cpu" -v hc="$hover_cpu" -v sp="$still_peak" -v hp="$hover_peak" 'BEGIN {
  printf "cpu hovering / away:    %.2f (target <= 1.25)\n", hc / sc
  printf "memory hovering - away: %.1f MB (target <= 40)\n", hp - sp }'
