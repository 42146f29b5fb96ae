#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Prints what the picture under the pointer costs: CPU seconds of the real program over 10 s of a
# playing file with the pointer away from the window, then over the next 10 s with the pointer sweeping
# along the position bar, and the peak memory after either. Each round is one run of the program, so
# that both figures share its threads; the medians of five rounds are printed, as a shared machine
# decodes the same seconds some 20 % faster or slower from one run to the next.
# Usage: hover_preview.sh <kinorama binary> <clip of a minute or more>   (needs an X display and xdotool)
set -euo pipefail
seconds=10

cpu_seconds() {  # pid: user + system time so far
  awk -v tick="$(getconf CLK_TCK)" '{ sub(/^.*\) /, ""); printf "%.2f\n", ($12 + $13) / tick }' "/proc/$1/stat"
}

peak_mb() {  # pid
  awk '/^VmHWM/ { printf "%.1f\n", $2 / 1024 }' "/proc/$1/status"
}

now() { date +%s.%N; }

# The pointer goes back and forth along the bar in steps of 40 ms, as a hand looking for a scene, for
# as many steps as fill the seconds.
sweep() {  # window geometry: x y width height
  local bar_y=$(($2 + $4 - 19)) from=$(($1 + $3 * 15 / 100)) to=$(($1 + $3 * 70 / 100)) steps=() x
  local pass=($(seq "$from" 6 "$to") $(seq "$to" -6 "$from"))
  for ((step = 0; step < seconds * 25; step++)); do
    steps+=(mousemove "${pass[step % ${#pass[@]}]}" "$bar_y" sleep 0.04)
  done
  xdotool "${steps[@]}"
}

# CPU seconds per $seconds of wall time: xdotool's own steps make the sweep a little longer.
per_period() {  # cpu_from cpu_to time_from time_to
  awk -v c0="$1" -v c1="$2" -v t0="$3" -v t1="$4" -v s="$seconds" 'BEGIN { printf "%.2f", (c1 - c0) * s / (t1 - t0) }'
}

# Prints "away_cpu_seconds away_peak_mb hover_cpu_seconds hover_peak_mb" of one run.
run_once() {  # binary clip
  xdotool mousemove 0 0
  "$1" "$2" >/dev/null 2>&1 &
  local pid=$! window=""
  until [ -n "$window" ]; do
    sleep 0.2
    window=$(xdotool search --onlyvisible --pid "$pid" --name "$(basename "$2")" 2>/dev/null | head -n1 || true)
  done
  sleep 3  # the file starts two seconds after the program
  local X Y WIDTH HEIGHT SCREEN start away hover started left ended away_peak
  eval "$(xdotool getwindowgeometry --shell "$window")"
  started=$(now) start=$(cpu_seconds "$pid")
  sleep "$seconds"
  left=$(now) away=$(cpu_seconds "$pid")
  away_peak=$(peak_mb "$pid")
  sweep "$X" "$Y" "$WIDTH" "$HEIGHT"
  ended=$(now) hover=$(cpu_seconds "$pid")
  echo "$(per_period "$start" "$away" "$started" "$left") $away_peak" \
    "$(per_period "$away" "$hover" "$left" "$ended") $(peak_mb "$pid")"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
}

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
column_median() { cut -d' ' -f"$1" <<<"${rounds%$'\n'}" | median; }

rounds=""
for _ in 1 2 3 4 5; do rounds+=$(run_once "$1" "$2")$'\n'; done
ratios=$(awk '{ printf "%.3f\n", $3 / $1 }' <<<"${rounds%$'\n'}")
added=$(awk '{ printf "%.1f\n", $4 - $2 }' <<<"${rounds%$'\n'}")
printf '%-16s %7s %8s\n' "$seconds s of 1080p" "cpu s" "peak MB"
printf '%-16s %7s %8s\n' "pointer away" "$(column_median 1)" "$(column_median 2)" \
  "hovering the bar" "$(column_median 3)" "$(column_median 4)"
printf 'cpu hovering / away:    %.2f (target <= 1.10; rounds: %s)\n' "$(median <<<"$ratios")" "$(tr '\n' ' ' <<<"$ratios")"
printf 'memory hovering - away: %.1f MB (target <= 40)\n' "$(median <<<"$added")"
