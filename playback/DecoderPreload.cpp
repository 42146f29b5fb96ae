// SPDX-License-Identifier: GPL-3.0-or-later
#include "playback/DecoderPreload.h"

#include <dlfcn.h>
#include <vlc/vlc.h>

#include <filesystem>

namespace {

// Where libVLC itself looks: its modules lie beside its library.
std::filesystem::path DecoderModule() {
  Dl_info library{};
  if (!dladdr(reinterpret_cast<void*>(&libvlc_new), &library) || !library.dli_fname) return {};
  return std::filesystem::path(library.dli_fname).parent_path() / "vlc/plugins/codec/libavcodec_plugin.so";
}

// Never closed: libVLC's own loading of the same file takes this one over.
void Load() {
  const std::filesystem::path module = DecoderModule();
  if (!module.empty()) dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
}

}  // namespace

namespace DecoderPreload {

std::future<void> Start() { return std::async(std::launch::async, &Load); }

}  // namespace DecoderPreload
