#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Prints where a player's CPU time and memory go: CPU seconds (utime + stime) per thread name and
# the resident memory by mapping, sampled after the given seconds, just before the player is ended.
# Usage: threads.sh <seconds> <player command...>   (needs an X display)
set -euo pipefail
seconds=$1
shift
"$@" >/dev/null 2>&1 &
pid=$!
sleep "$seconds"
# Each thread's name (comm) and its utime + stime in clock ticks (fields 14 and 15 of stat).
for task in /proc/"$pid"/task/*; do
  stat=$(cat "$task/stat" 2>/dev/null) || continue
  name=$(cat "$task/comm" 2>/dev/null) || continue
  set -- ${stat##*) }
  echo "${12} ${13} $name"
done | awk -v hz="$(getconf CLK_TCK)" '{ n = $3; for (i = 4; i <= NF; i++) n = n " " $i
    cpu[n] += ($1 + $2) / hz; count[n]++; total += ($1 + $2) / hz }
  END { for (n in cpu) printf "  %7.2f s  %2d x %s\n", cpu[n], count[n], n; printf "  %7.2f s  all threads\n", total }' |
  sort -rn
awk '/^(Rss|Pss|Anonymous)/ { printf "  %s %.1f MB\n", $1, $2 / 1024 }' /proc/"$pid"/smaps_rollup
# The mappings that hold most resident memory, summed by file (anonymous memory as [anon]).
awk '/^[0-9a-f]+-[0-9a-f]+ / { file = (NF >= 6 ? $6 : "[anon]") } /^Rss:/ { rss[file] += $2 }
  END { for (f in rss) if (rss[f] >= 2048) printf "  %7.1f MB  %s\n", rss[f] / 1024, f }' /proc/"$pid"/smaps |
  sort -rn | head -n 15
kill -TERM "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
