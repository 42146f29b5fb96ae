#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Generates the clips the tests play; each one once per build folder.
set -euo pipefail
out=$1
mkdir -p "$out"
cd "$out"

# make NAME FFMPEG-ARGUMENTS...: writes NAME unless it is there already, never half.
make() {
  local name=$1
  shift
  [ -f "$name" ] && return 0
  ffmpeg -hide_banner -loglevel error -y "$@" "partial.$name"
  mv "partial.$name" "$name"
}

make clip.mp4 -f lavfi -i testsrc=size=320x240:rate=25:duration=5 \
  -f lavfi -i sine=frequency=440:sample_rate=48000:duration=5 \
  -c:v libx264 -pix_fmt yuv420p -c:a aac -b:a 96k -shortest
for i in 1 2 3; do
  make short$i.mp4 -f lavfi -i testsrc=size=160x120:rate=25:duration=1 \
    -f lavfi -i sine=frequency=$((300 * i)):duration=1 -c:v libx264 -pix_fmt yuv420p -c:a aac -shortest
done
printf '1\n00:00:00,000 --> 00:00:03,000\nHello subtitles\n\n2\n00:00:03,000 --> 00:00:04,000\nSecond line\n' >en.srt
printf '1\n00:00:00,000 --> 00:00:03,000\nHallo Untertitel\n\n2\n00:00:03,000 --> 00:00:04,000\nZweite Zeile\n' >de.srt
make multi.mkv -f lavfi -i testsrc2=size=320x240:rate=25:duration=4 -f lavfi -i sine=frequency=440:duration=4 \
  -f lavfi -i sine=frequency=880:duration=4 -i en.srt -i de.srt \
  -map 0:v -map 1:a -map 2:a -map 3:s -map 4:s -c:v libx264 -pix_fmt yuv420p -c:a aac \
  -c:s:0 srt -c:s:1 srt -metadata:s:a:0 language=eng -metadata:s:a:1 language=ger \
  -metadata:s:s:0 language=eng -metadata:s:s:1 language=ger
# Three chapters, at 0, 3 and 6 s, in both containers that carry them.
cat >chapters.txt <<'CHAPTERS'
;FFMETADATA1
[CHAPTER]
TIMEBASE=1/1000
START=0
END=3000
title=Anfang
[CHAPTER]
TIMEBASE=1/1000
START=3000
END=6000
title=Mitte
[CHAPTER]
TIMEBASE=1/1000
START=6000
END=9000
title=Schluss
CHAPTERS
for container in mkv mp4; do
  make chapters.$container -f lavfi -i testsrc=size=320x240:rate=25:duration=9 -f lavfi -i sine=frequency=440:duration=9 \
    -i chapters.txt -map 0:v -map 1:a -map_chapters 2 -c:v libx264 -preset ultrafast -pix_fmt yuv420p -c:a aac -shortest
done
# A chapter listed past the end of a 4 s file.
cat >chapters-past-end.txt <<'CHAPTERS'
;FFMETADATA1
[CHAPTER]
TIMEBASE=1/1000
START=0
END=2000
title=Anfang
[CHAPTER]
TIMEBASE=1/1000
START=2000
END=4000
title=Mitte
[CHAPTER]
TIMEBASE=1/1000
START=6000
END=9000
title=Danach
CHAPTERS
make past-end.mkv -f lavfi -i testsrc=size=160x120:rate=25:duration=4 -i chapters-past-end.txt -map 0:v \
  -map_chapters 1 -c:v libx264 -preset ultrafast -pix_fmt yuv420p
# Larger than 1080p: decoded with frame threads.
make large.mp4 -f lavfi -i testsrc2=size=2560x1440:rate=25:duration=2 -f lavfi -i sine=frequency=350:duration=2 \
  -c:v libx264 -preset ultrafast -pix_fmt yuv420p -c:a aac -shortest
make hd.mp4 -f lavfi -i testsrc2=size=1280x720:rate=25:duration=3 -f lavfi -i sine=frequency=550:duration=3 \
  -c:v libx264 -preset ultrafast -pix_fmt yuv420p -c:a aac -shortest
# Pictures whose size libVLC learns only from the decoder, after the video output has opened.
make program.mpg -f lavfi -i testsrc=size=352x288:rate=25:duration=3 -c:v mpeg2video -f vob
make transport.ts -f lavfi -i testsrc=size=480x272:rate=25:duration=3 -c:v mpeg2video
make theora.ogv -f lavfi -i testsrc=size=400x224:rate=25:duration=3 -c:v libtheora
# A phone's clip, stored lying and turned by its display matrix (this ffmpeg writes one only when copying).
make turned.mp4 -i hd.mp4 -c copy -metadata:s:v:0 rotate=90
# Non-square pixels: a 16:9 PAL picture in MP4 and as on a DVD (known from the decoder only), 4:3 NTSC.
make anamorphic.mp4 -f lavfi -i testsrc=size=720x576:rate=25:duration=3 -vf setsar=64/45 \
  -c:v libx264 -preset ultrafast -pix_fmt yuv420p
make anamorphic.mpg -f lavfi -i testsrc=size=720x576:rate=25:duration=3 -vf setsar=64/45 -c:v mpeg2video -f vob
make ntsc.mp4 -f lavfi -i testsrc=size=720x480:rate=25:duration=3 -vf setsar=8/9 \
  -c:v libx264 -preset ultrafast -pix_fmt yuv420p
# An MP4 whose subtitle is a text track, which mkvextract cannot write out.
make text.mp4 -f lavfi -i testsrc=size=160x120:rate=10:duration=1 -i en.srt \
  -c:v libx264 -preset ultrafast -pix_fmt yuv420p -c:s mov_text
make audio.ogg -f lavfi -i sine=frequency=660:duration=3 -c:a libvorbis -q:a 3
make plain.mkv -f lavfi -i testsrc=size=160x120:rate=10:duration=1 -c:v libx264 -preset ultrafast -pix_fmt yuv420p
# A Matroska file with an SRT, an ASS and a WebVTT track (ids 1, 2, 3), joined by mkvmerge: ffmpeg
# writes WebVTT into Matroska under a codec id that mkvextract refuses.
printf '1\n00:00:00,000 --> 00:00:01,000\nText in three formats\n' >formats.srt
make formats.ass -i formats.srt
make formats.vtt -i formats.srt
if [ ! -f formats.mkv ]; then
  mkvmerge -q -o partial.formats.mkv plain.mkv formats.srt formats.ass formats.vtt
  mv partial.formats.mkv formats.mkv
fi
# A Matroska file whose second subtitle track has lines at 2 s and 20 s.
printf '1\n00:00:02,000 --> 00:00:04,000\nEins\n\n2\n00:00:20,000 --> 00:00:22,000\nZwei\n' >lines.srt
if [ ! -f lines.mkv ]; then
  mkvmerge -q -o partial.lines.mkv plain.mkv formats.ass lines.srt
  mv partial.lines.mkv lines.mkv
fi
# A Matroska file with a VobSub track (id 1): one 4x2 picture at 0 s, in one program-stream sector
# of 2048 bytes (pack header, private stream 1 packet with the subpicture, padding packet).
if [ ! -f vobsub.mkv ]; then
  printf '# VobSub index file, v7 (do not modify this line!)\nsize: 720x480\n' >vobsub.idx
  printf 'palette: %s\n\nid: en, index: 0\n' "$(printf '000000, ffffff, 808080, 000000, %.0s' 1 2 3 4 | sed 's/, $//')" >>vobsub.idx
  printf 'timestamp: 00:00:00:000, filepos: 000000000\n' >>vobsub.idx
  { printf '\x00\x00\x01\xba\x44\x00\x04\x00\x04\x01\x01\x89\xc3\xf8\x00\x00\x01\xbd\x00\x2f\x81\x80\x05\x21\x00\x01\x00\x01\x20\x00\x26\x00\x08\x00\x01\x00\x01\x00\x00\x00\x20\x03\x32\x10\x04\xff\xf0\x05\x00\x00\x03\x00\x00\x01\x06\x00\x04\x00\x06\x01\xff\x00\x64\x00\x20\x02\xff\x00\x00\x01\xbe\x07\xb7'; head -c 1975 /dev/zero | tr '\0' '\377'; } >vobsub.sub
  mkvmerge -q -o partial.vobsub.mkv plain.mkv vobsub.idx
  mv partial.vobsub.mkv vobsub.mkv
fi
make cover.mp3 -f lavfi -i sine=frequency=550:duration=3 -f lavfi -i color=c=0xff0000:size=64x64:duration=0.1 \
  -map 0:a -map 1:v -frames:v 1 -c:a libmp3lame -c:v png -disposition:v attached_pic -id3v2_version 3
# A key frame every second, where a preview's seek lands, and the pictures at 1 s and 6 s at a preview's size.
make keyframes.mp4 -f lavfi -i testsrc=size=320x240:rate=25:duration=10 -c:v libx264 -preset ultrafast -g 25 \
  -pix_fmt yuv420p
for second in 1 6; do
  make keyframes-$second.png -ss $second -i keyframes.mp4 -frames:v 1 -vf scale=160:120
done
# B-frames, key frames where they are forced and an edit list, as an encoder's defaults write them.
make bframes.mp4 -f lavfi -i testsrc=size=160x120:rate=25:duration=8 -c:v libx264 -preset veryfast -bf 2 -g 1000 \
  -sc_threshold 0 -force_key_frames 0,1.4,3.72,6.08 -pix_fmt yuv420p -movflags +faststart
# Long enough to outlast slow (sanitized) runs of tests that need a file still playing.
make long.mp4 -f lavfi -i testsrc=size=160x120:rate=10:duration=60 -f lavfi -i sine=frequency=500:duration=60 \
  -c:v libx264 -preset ultrafast -pix_fmt yuv420p -c:a aac -shortest
# Long enough to be left off more than 30 s away from both ends.
make longer.mp4 -f lavfi -i testsrc=size=160x120:rate=5:duration=100 -f lavfi -i sine=frequency=470:duration=100 \
  -c:v libx264 -preset ultrafast -pix_fmt yuv420p -c:a aac -shortest
make longer.mkv -i longer.mp4 -c copy
# Each picture's brightness tells its number, 4 steps a picture, 64 pictures round. Without B-frames,
# a seek while paused lands on the picture asked for.
make frames.mp4 -f lavfi -i "color=black:size=160x120:rate=25:duration=10,format=gray,geq=lum='mod(N*4\,256)'" \
  -c:v libx264 -bf 0 -pix_fmt yuv420p
# Black, for the letters of a subtitle file to show on.
make black.mp4 -f lavfi -i color=black:size=320x240:rate=25:duration=30 -c:v libx264 -preset ultrafast -pix_fmt yuv420p
printf '1\n00:00:00,000 --> 00:01:00,000\nUntertitel aus einer Datei\n' >dropped.srt
# Light grey from its first picture to its last: any black between two rounds of a loop shows.
make grey.mp4 -f lavfi -i color=c=0xb0b0b0:size=160x120:rate=25:duration=1 -c:v libx264 -preset ultrafast \
  -pix_fmt yuv420p
# Two clips of one colour each and of different lengths, for a picture or a time that must change with the file.
make red.mp4 -f lavfi -i color=red:size=320x240:rate=25:duration=8 -c:v libx264 -preset ultrafast -pix_fmt yuv420p
make blue.mp4 -f lavfi -i color=blue:size=320x240:rate=25:duration=4 -c:v libx264 -preset ultrafast -pix_fmt yuv420p
# A white 4:3 picture, whose lit part on screen shows the shape it is given; a subtitle line from 2 s to 6 s.
make white.mp4 -f lavfi -i color=white:size=320x240:rate=25:duration=30 -c:v libx264 -preset ultrafast -pix_fmt yuv420p
printf '1\n00:00:02,000 --> 00:00:06,000\nZeile von 2 bis 6 s\n' >line.srt
# Black with a key frame every second, and a text track whose one line runs from 25 s to 55 s: a seek
# to 31 s lands on a key frame after the line began.
make black-keyframes.mkv -f lavfi -i color=black:size=320x240:rate=10:duration=60 -c:v libx264 -preset ultrafast -g 10 \
  -pix_fmt yuv420p
# Named unlike the file, which libVLC would otherwise find beside it and play instead of the track.
printf '1\n00:00:25,000 --> 00:00:55,000\nZeile von 25 bis 55 s\n' >line-25-55.srt
if [ ! -f running-line.mkv ]; then
  mkvmerge -q -o partial.running-line.mkv black-keyframes.mkv line-25-55.srt
  mv partial.running-line.mkv running-line.mkv
fi
# The same with a second track whose line stands at the top of the picture.
printf '1\n00:00:25,000 --> 00:00:55,000\n{\\an8}Oben von 25 bis 55 s\n' >line-25-55-top.srt
if [ ! -f running-lines.mkv ]; then
  mkvmerge -q -o partial.running-lines.mkv running-line.mkv line-25-55-top.srt
  mv partial.running-lines.mkv running-lines.mkv
fi
