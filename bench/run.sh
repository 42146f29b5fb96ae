#!/usr/bin/env bash
# Prints Kinorama's figures and those of cvlc and mpv on the same clips, on a private Xvfb.
# Players run as an unprivileged user (VLC refuses root) with one HOME whose ALSA default is null.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

if [ "${1:-}" != "--inside" ]; then
  "$root/scripts/setup.sh"
  missing=()
  for package in vlc-bin mpv time; do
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
[ -f "$media/bench-loop.mp4" ] || ffmpeg -hide_banner -loglevel error -y -i "$media/bench-1080p.mp4" -t 10 -c copy \
  "$media/bench-loop.mp4"
"$root/tests/make_media.sh" "$root/build/media"
chmod -R a+rX "$media" "$root/build/media"

# Prints "cpu_seconds peak_mb" of a player, each the median of three runs: on a shared virtual
# machine one run alone varies by a fifth.
measure() {
  local runs=()
  for _ in 1 2 3; do
    runs+=("$(runuser -u "$user" -- env HOME="$home" DISPLAY="$DISPLAY" XDG_RUNTIME_DIR="$home" \
      /usr/bin/time -f "TIME %U %S %M" "$@" 2>&1 >/dev/null | grep '^TIME' | tail -n1)")
  done
  median() { printf '%s\n' "${runs[@]}" | awk "{ print $1 }" | sort -g | sed -n 2p; }
  printf '%.2f %.1f\n' "$(median '$2 + $3')" "$(median '$4 / 1024')"
}

# The real program plays a file two seconds after it starts and then loops; it is ended this long
# after its start, before the loop comes round again.
real_program() {  # seconds file
  measure timeout -s TERM "$1" "$root/build/kinorama" "$2"
}

for file in bench-1080p.mp4 bench-360p.mp4; do
  echo "== $file (20 s)"
  runuser -u "$user" -- env HOME="$home" DISPLAY="$DISPLAY" XDG_RUNTIME_DIR="$home" \
    "$root/build/bench/PlayBench" "$media/$file" 2>/dev/null | sed 's/^/kinorama /'
  read -r k_cpu k_mem < <(real_program 21.8 "$media/$file")
  read -r v_cpu v_mem < <(measure cvlc --play-and-exit --no-osd "$media/$file")
  read -r x_cpu x_mem < <(measure cvlc --play-and-exit --no-osd --vout=xcb_x11 "$media/$file")
  read -r m_cpu m_mem < <(measure mpv --no-config --really-quiet --vo=x11 "$media/$file")
  printf '%-28s %8s %10s\n' player "cpu s" "peak MB"
  printf '%-28s %8s %10s\n' kinorama "$k_cpu" "$k_mem" "cvlc" "$v_cpu" "$v_mem" \
    "cvlc --vout=xcb_x11" "$x_cpu" "$x_mem" "mpv --vo=x11" "$m_cpu" "$m_mem"
  awk -v k="$k_cpu" -v x="$x_cpu" -v km="$k_mem" -v mm="$m_mem" 'BEGIN {
    printf "cpu kinorama / cvlc x11: %.2f (target <= 1)\n", k / x
    printf "memory kinorama / mpv:   %.2f (target <= 1)\n", km / mm }'
done

echo "== loop restart (10 s 1080p, the real program)"
read -r _ single_mem < <(real_program 11.8 "$media/bench-loop.mp4")
read -r _ loop_mem < <(real_program 21.5 "$media/bench-loop.mp4")
printf 'peak MB: one pass %s, two passes %s\n' "$single_mem" "$loop_mem"
awk -v s="$single_mem" -v l="$loop_mem" 'BEGIN { printf "loop peak / one pass: %.2f (target <= 1.10)\n", l / s }'

echo "== file switches"
runuser -u "$user" -- env HOME="$home" DISPLAY="$DISPLAY" XDG_RUNTIME_DIR="$home" \
  "$root/build/bench/SwitchBench" "$root/build/media" 2>/dev/null || true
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
