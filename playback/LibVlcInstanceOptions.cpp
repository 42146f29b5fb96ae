// SPDX-License-Identifier: GPL-3.0-or-later
#include "playback/LibVlcInstanceOptions.h"

extern "C" {
#include <libavutil/cpu.h>
}

#include <QByteArray>
#include <QThread>
#include <algorithm>
#include <array>
#include <vector>

namespace {

// Order matters to libVLC; libvlc_new adds its own argv[0]. The program keeps the screen awake
// itself, so libVLC's own screen-saver inhibition, a second one, is switched off.
// No on-screen text of libVLC's own: the program says what happened in its own notices, and a
// snapshot would otherwise flash the path of its scratch file over the video.
// No marquee source: the program never gives it text, yet its empty title made libVLC copy and
// blend every picture when the window is smaller than the video, costing memory and late pictures
// at the start of large files.
// libVLC runs all sound through a resampler, to follow the clock, also at an unchanged rate:
// libsamplerate, its choice, then filters every sample, a noticeable share of the CPU on small
// video; soxr passes an unchanged rate straight through.
// No Lua: its playlist scripts and meta fetchers serve network addresses, which the program never
// plays, yet are loaded and tried on every file before its first picture.
const std::array kInstanceArguments = {
    "--ignore-config",
    "--intf=dummy",
    "--quiet",
    "--drop-late-frames",
    "--spu",
    "--no-osd",
    "--no-video-on-top",
    "--no-snapshot-preview",
    "--no-disable-screensaver",
    "--audio-resampler=soxr,any",
    "--no-lua",
};

// swscale's AVX2 horizontal scaler loads its pixels with gather instructions. Shrinking 1080p to
// the window, its SSSE3 scaler took less of the output thread's time, so libavutil is told that
// gathers are slow here.
void PreferScalingWithoutGathers() { av_force_cpu_flags(av_get_cpu_flags() | AV_CPU_FLAG_SLOW_GATHER); }

}  // namespace

namespace LibVlcInstanceOptions {

LibVlcInstance CreateInstance(bool plainX11Output) {
  std::vector<const char*> arguments(kInstanceArguments.begin(), kInstanceArguments.end());
  // The plain X11 output scales every picture to the window on the CPU. Area averaging looks as
  // smooth as the default bicubic when shrinking (bilinear when enlarging) and takes less of the
  // output thread's time than bilinear.
  // Software decoding gets one frame thread per core, up to a few, for pictures above 1080p and for
  // files not measured before they start: libavcodec's default of one more decodes no faster when
  // every core is busy, and each frame thread holds pictures.
  // Software decoding runs as far ahead as the file is cached, every picture in memory: a short
  // cache instead of libVLC's default holds far less at 1080p and 4K, and still leaves several
  // pictures to ride out a slow one.
  const QByteArray decoderThreads =
      "--avcodec-threads=" + QByteArray::number(std::min(QThread::idealThreadCount(), kMostFrameThreads));
  if (plainX11Output) {
    PreferScalingWithoutGathers();
    arguments.insert(arguments.end(), {"--gl=none", "--gles2=none", "--swscale-mode=5", "--file-caching=300",
                                       decoderThreads.constData()});
  }
  return LibVlcInstance(libvlc_new(int(arguments.size()), arguments.data()));
}

void TuneMedia(libvlc_media_t* media, bool plainX11Output) {
  libvlc_media_add_option(media, "deinterlace=0");
  libvlc_media_add_option(media, "deinterlace-mode=discard");
  // The player's own empty setting hides the instance's, so only the file's option reaches the decoder.
  if (plainX11Output) libvlc_media_add_option(media, "avcodec-hw=none");
}

}  // namespace LibVlcInstanceOptions
