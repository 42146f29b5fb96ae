#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Prints Kinorama's figures and those of cvlc and mpv on the same clips (CPU, peak memory, first frame,
# dropped pictures), on a private Xvfb.
# Players run as an unprivileged user (VLC refuses root) with one HOME whose ALSA default is null.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

if [ "${1:-}" != "--inside" ]; then
  "$root/scripts/setup.sh"
  missing=()
  for package in vlc-bin mpv time libxext-dev; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  fi
  "$root/scripts/build.sh" >/dev/null
  exec "$root/scripts/headless.sh" "$0" --inside
fi

user=kinobench
id "$user" >/dev/null 2>&1 || useradd --system --no-create-home "$user"
home=$(mktemp -d /tmp/kinorama-bench.XXXXXX)
chmod 755 "$home"
printf 'pcm.!default { type null }\n' >"$home/.asoundrc"
media=$root/build/bench-media
mkdir -p "$media"
clip() {  # name size
  [ -f "$media/$1" ] || ffmpeg -hide_banner -loglevel error -y -f lavfi -i "testsrc2=size=$2:rate=25:duration=20" \
    -f lavfi -i sine=frequency=440:duration=20 -c:v libx264 -pix_fmt yuv420p -c:a aac -shortest "$media/$1"
}
clip bench-1080p.mp4 1920x1080
clip bench-360p.mp4 640x360
# Heavy clips for dropped pictures: 4K, and 1080p at 60 frames a second, 10 s each.
[ -f "$media/bench-4k.mp4" ] || ffmpeg -hide_banner -loglevel error -y -f lavfi -i testsrc2=size=3840x2160:rate=25:duration=10 \
  -c:v libx264 -preset ultrafast -pix_fmt yuv420p "$media/bench-4k.mp4"
[ -f "$media/bench-60fps.mp4" ] || ffmpeg -hide_banner -loglevel error -y -f lavfi -i testsrc2=size=1920x1080:rate=60:duration=10 \
  -c:v libx264 -preset veryfast -pix_fmt yuv420p "$media/bench-60fps.mp4"
[ -f "$media/bench-loop.mp4" ] || ffmpeg -hide_banner -loglevel error -y -i "$media/bench-1080p.mp4" -t 10 -c copy \
  "$media/bench-loop.mp4"
"$root/tests/make_media.sh" "$root/build/media"
chmod -R a+rX "$media" "$root/build/media"

# Every player reports, alike, when its first picture is shown and each picture it drops:
# vlc_probe.c is preloaded into the libVLC players (the real program, cvlc), mpv_probe.lua into mpv.
probe_lib=$home/vlc_probe.so
cc -O2 -shared -fPIC -o "$probe_lib" "$root/bench/vlc_probe.c" -ldl
chmod 755 "$probe_lib"
probe=$home/probe/figures.txt
install -d -o "$user" "$home/probe"
mpv_probe=(--script="$root/bench/mpv_probe.lua")

# Prints "cpu_seconds peak_mb first_frame_ms dropped_pictures" of one run of a player. The first
# frame is timed from the start of the player's input (the play request), so start-up is not counted.
run_once() {
  local usage first dropped
  rm -f "$probe"
  usage=$(runuser -u "$user" -- env HOME="$home" DISPLAY="$DISPLAY" XDG_RUNTIME_DIR="$home" \
    LD_PRELOAD="$probe_lib" VLC_PROBE_OUT="$probe" \
    /usr/bin/time -f "TIME %U %S %M" "$@" 2>&1 >/dev/null | grep '^TIME' | tail -n1)
  first=$(awk '/^first_frame_ms/ { print $2; exit }' "$probe" 2>/dev/null || true)
  dropped=$(awk '/^dropped/ { n += $2 } END { print n + 0 }' "$probe" 2>/dev/null || echo 0)
  echo "$usage" | awk -v f="${first:--}" -v d="$dropped" '{ printf "%.2f %.1f %s %s\n", $2 + $3, $4 / 1024, f, d }'
}

# Each figure's median over the runs given one a line: on a shared virtual machine one run alone
# varies by a fifth.
medians() {
  local column
  for column in 1 2 3 4; do
    cut -d' ' -f"$column" <<<"$1" | sort -g | awk '{ v[NR] = $1 } END { printf "%s ", v[int((NR + 1) / 2)] }'
  done
  echo
}

measure() {  # command...: medians of three runs
  local runs
  runs=$(for _ in 1 2 3; do run_once "$@"; done)
  medians "$runs"
}

# The real program plays a file two seconds after it starts and then loops; it is ended this long
# after its start, before the loop comes round again.
real_program() {  # seconds file
  measure timeout -s TERM "$1" "$root/build/kinorama" "$2"
}

table() {  # kinorama cvlc cvlc_x11 mpv: each "cpu peak first dropped"
  printf '%-22s %7s %8s %13s %8s\n' player "cpu s" "peak MB" "first frame ms" dropped
  local name figures
  for name in kinorama cvlc "cvlc --vout=xcb_x11" "mpv --vo=x11"; do
    figures=$1
    shift
    # shellcheck disable=SC2086
    printf '%-22s %7s %8s %13s %8s\n' "$name" $figures
  done
}

# Three rounds over the four players on one clip, each round in the same order, so that a change
# of load on the machine falls on every player alike; prints "k", "v", "x", "m" lines of medians.
compare() {  # seconds-for-the-real-program file
  local k="" v="" x="" m=""
  for _ in 1 2 3; do
    k+=$(run_once timeout -s TERM "$1" "$root/build/kinorama" "$2")$'\n'
    v+=$(run_once cvlc --play-and-exit --no-osd "$2")$'\n'
    x+=$(run_once cvlc --play-and-exit --no-osd --vout=xcb_x11 "$2")$'\n'
    m+=$(run_once mpv --no-config --really-quiet --vo=x11 "${mpv_probe[@]}" "$2")$'\n'
  done
  table "$(medians "${k%$'\n'}")" "$(medians "${v%$'\n'}")" "$(medians "${x%$'\n'}")" "$(medians "${m%$'\n'}")"
}

for file in bench-1080p.mp4 bench-360p.mp4; do
  echo "== $file (20 s)"
  runuser -u "$user" -- env HOME="$home" DISPLAY="$DISPLAY" XDG_RUNTIME_DIR="$home" \
    "$root/build/bench/PlayBench" "$media/$file" 2>/dev/null | sed 's/^/kinorama /'
  compare 21.8 "$media/$file" | tee "$home/table"
  awk '$1 == "kinorama" { k = $2; km = $3; kf = $4 } $1 == "cvlc" && $2 == "--vout=xcb_x11" { x = $3; xf = $5 }
    $1 == "mpv" { mm = $4 } END {
    printf "cpu kinorama / cvlc x11:         %.2f (target <= 1)\n", k / x
    printf "memory kinorama / mpv:           %.2f (target <= 1)\n", km / mm
    printf "first frame kinorama / cvlc x11: %.2f (target <= 1)\n", kf / xf }' "$home/table"
done

echo "== open request to first picture on screen (players already running; target: kinorama <= each peer)"
cc -O2 -o "$home/first_picture" "$root/bench/first_picture.c" -lX11 -lXext
# Mostly magenta around a moving picture, so the screen itself tells when the clip is shown.
for size in 1920x1080 640x360; do
  [ -f "$media/marker-$size.mp4" ] || ffmpeg -hide_banner -loglevel error -y -f lavfi -i "color=c=magenta:size=$size:rate=25:duration=10" \
    -f lavfi -i "testsrc2=size=$size:rate=25:duration=10" -f lavfi -i sine=frequency=440:duration=10 \
    -filter_complex "[1]scale=iw/2:ih/2[inner];[0][inner]overlay=W/4:H/4" -c:v libx264 -pix_fmt yuv420p -c:a aac -shortest \
    "$media/marker-$size.mp4"
done
chmod -R a+rX "$media" "$home/first_picture"
install -d -m 700 -o "$user" "$home/runtime"
runuser -u "$user" -- env HOME="$home" DISPLAY="$DISPLAY" XDG_RUNTIME_DIR="$home/runtime" dbus-run-session -- \
  "$root/bench/open_to_picture.sh" "$root/build/kinorama" "$home/first_picture" 5 "$media/marker-1920x1080.mp4" \
  "$media/marker-640x360.mp4"

echo "== dropped pictures on heavy clips (10 s; target: kinorama <= cvlc)"
for file in bench-4k.mp4 bench-60fps.mp4; do
  echo "-- $file"
  compare 11.8 "$media/$file"
done

echo "== loop restart (10 s 1080p, the real program)"
read -r _ single_mem _ < <(real_program 11.8 "$media/bench-loop.mp4")
read -r _ loop_mem _ < <(real_program 21.5 "$media/bench-loop.mp4")
printf 'peak MB: one pass %s, two passes %s\n' "$single_mem" "$loop_mem"
awk -v s="$single_mem" -v l="$loop_mem" 'BEGIN { printf "loop peak / one pass: %.2f (target <= 1.10)\n", l / s }'

echo "== picture under the pointer (10 s of 1080p hovering the position bar, the real program)"
[ -f "$media/bench-hover.mp4" ] || ffmpeg -hide_banner -loglevel error -y -f lavfi -i testsrc2=size=1920x1080:rate=25:duration=60 \
  -f lavfi -i sine=frequency=440:duration=60 -c:v libx264 -pix_fmt yuv420p -c:a aac -shortest "$media/bench-hover.mp4"
chmod a+r "$media/bench-hover.mp4"
runuser -u "$user" -- env HOME="$home" DISPLAY="$DISPLAY" XDG_RUNTIME_DIR="$home" \
  "$root/bench/hover_preview.sh" "$root/build/kinorama" "$media/bench-hover.mp4" 2>/dev/null || true

echo "== file switches"
runuser -u "$user" -- env HOME="$home" DISPLAY="$DISPLAY" XDG_RUNTIME_DIR="$home" \
  "$root/build/bench/SwitchBench" "$root/build/media" 2>/dev/null || true
echo "== the window's longest stall (MPRIS questions every 10 ms; KINORAMA_EARLIER=<binary> adds an earlier build)"
runuser -u "$user" -- env HOME="$home" DISPLAY="$DISPLAY" XDG_RUNTIME_DIR="$home/runtime" dbus-run-session -- \
  "$root/bench/window_stalls.sh" "$root/build/bench/StallProbe" "$media" "$root/build/kinorama" \
  ${KINORAMA_EARLIER:+"$KINORAMA_EARLIER"} 2>/dev/null || true
echo "== paused player (target for kinorama: GUI + D-Bus <= 3 wake-ups/s)"
for player in kinorama mpv; do
  binary=$root/build/kinorama
  [ "$player" = mpv ] && binary=$(command -v mpv)
  runuser -u "$user" -- env HOME="$home" DISPLAY="$DISPLAY" XDG_RUNTIME_DIR="$home" \
    "$root/bench/paused_wakeups.sh" "$player" "$binary" "$media/bench-360p.mp4" 2>/dev/null || true
done
for bench in "$root"/build/bench/*Bench; do
  case "$bench" in *PlayBench|*SwitchBench) continue ;; esac
  echo "== $(basename "$bench")"
  runuser -u "$user" -- env HOME="$home" DISPLAY="$DISPLAY" XDG_RUNTIME_DIR="$home" "$bench" 2>/dev/null || true
done
rm -rf "$home"
