// SPDX-License-Identifier: GPL-3.0-or-later
// Preloaded into a libVLC player (the real program or cvlc) by run.sh: writes to $VLC_PROBE_OUT
// when the player asks to play (its input starts), when the first picture reaches the video
// output, and every picture the output or the decoder drops. Both players are measured alike.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <vlc/vlc.h>

static FILE* out;
static double started_ms = -1;
static int framed;

static double NowMs(void) {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

static void OnLog(void* data, int level, const libvlc_log_t* context, const char* format, va_list args) {
  (void)data, (void)level, (void)args;
  const char *name = NULL, *header = NULL;
  uintptr_t id = 0;
  libvlc_log_get_object(context, &name, &header, &id);
  if (started_ms < 0 && name && strcmp(name, "input") == 0) started_ms = NowMs();
  if (!framed && started_ms >= 0 && strstr(format, "Received first picture")) {
    framed = 1;
    fprintf(out, "first_frame_ms %.0f\n", NowMs() - started_ms);
  }
  if (strstr(format, "too late to be displayed") || strstr(format, "dropping frame")) {
    fprintf(out, "dropped 1\n");
  }
}

libvlc_instance_t* libvlc_new(int argc, const char* const* argv) {
  libvlc_instance_t* (*create)(int, const char* const*) =
      (libvlc_instance_t * (*)(int, const char* const*)) dlsym(RTLD_NEXT, "libvlc_new");
  libvlc_instance_t* instance = create(argc, argv);
  const char* path = getenv("VLC_PROBE_OUT");
  if (instance && path && (out = fopen(path, "a"))) {
    setvbuf(out, NULL, _IOLBF, 0);
    libvlc_log_set(instance, OnLog, NULL);
  }
  return instance;
}
