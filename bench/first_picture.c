// SPDX-License-Identifier: GPL-3.0-or-later
// Times what a person waits for: from an open request sent to a running player to the first
// picture of the clip on the X screen. The clip is mostly magenta, so its picture is told from
// anything a player shows before it by reading the screen itself, never a player's own log.
//   first_picture socket PATH TEXT   writes TEXT to the Unix socket PATH (mpv's IPC)
//   first_picture run COMMAND...     starts COMMAND (dbus-send) without waiting for it
// Prints the milliseconds, or "-" when no picture came within the limit.
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

enum { kStride = 4, kLimitMs = 15000 };

static double NowMs(void) {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

static int IsMarker(unsigned long pixel) {
  unsigned red = (pixel >> 16) & 0xff, green = (pixel >> 8) & 0xff, blue = pixel & 0xff;
  return red > 150 && blue > 150 && green < 110;
}

// Counts the sampled screen pixels that have the clip's colour.
static long MarkerPixels(XImage* image) {
  long count = 0;
  for (int y = 0; y < image->height; y += kStride) {
    for (int x = 0; x < image->width; x += kStride) count += IsMarker(XGetPixel(image, x, y));
  }
  return count;
}

static int SendToSocket(const char* path, const char* text) {
  int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  struct sockaddr_un address = {.sun_family = AF_UNIX};
  strncpy(address.sun_path, path, sizeof address.sun_path - 1);
  if (fd < 0 || connect(fd, (struct sockaddr*)&address, sizeof address) != 0) return -1;
  size_t length = strlen(text);
  int sent = write(fd, text, length) == (ssize_t)length ? 0 : -1;
  // mpv reads the command after the writer has gone as well; closing at once keeps the
  // request as short as a launcher's.
  close(fd);
  return sent;
}

static int SendRequest(int argc, char** argv) {
  if (argc >= 4 && strcmp(argv[1], "socket") == 0) return SendToSocket(argv[2], argv[3]);
  pid_t child;
  if (argc >= 3 && strcmp(argv[1], "run") == 0)
    return posix_spawnp(&child, argv[2], NULL, NULL, argv + 2, environ);
  fprintf(stderr, "usage: first_picture socket PATH TEXT | run COMMAND...\n");
  return -1;
}

int main(int argc, char** argv) {
  Display* display = XOpenDisplay(NULL);
  if (!display || !XShmQueryExtension(display)) {
    fprintf(stderr, "first_picture: no X display with MIT-SHM\n");
    return 2;
  }
  int screen = DefaultScreen(display);
  XShmSegmentInfo segment;
  XImage* image =
      XShmCreateImage(display, DefaultVisual(display, screen), DefaultDepth(display, screen), ZPixmap, NULL,
                      &segment, DisplayWidth(display, screen), DisplayHeight(display, screen));
  segment.shmid = shmget(IPC_PRIVATE, image->bytes_per_line * image->height, IPC_CREAT | 0600);
  segment.shmaddr = image->data = shmat(segment.shmid, NULL, 0);
  segment.readOnly = False;
  XShmAttach(display, &segment);
  shmctl(segment.shmid, IPC_RMID, NULL);
  // A picture fills at least a small window: a tenth of the smallest clip's pixels.
  const long enough = 640L * 360 / (kStride * kStride) / 10;

  double started = NowMs();
  if (SendRequest(argc, argv) != 0) {
    fprintf(stderr, "first_picture: the request could not be sent\n");
    return 2;
  }
  while (NowMs() - started < kLimitMs) {
    XShmGetImage(display, RootWindow(display, screen), image, 0, 0, AllPlanes);
    if (MarkerPixels(image) >= enough) {
      printf("%.0f\n", NowMs() - started);
      return 0;
    }
    usleep(1000);
  }
  printf("-\n");
  return 1;
}
