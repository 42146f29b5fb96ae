-- SPDX-License-Identifier: GPL-3.0-or-later
-- Loaded into mpv by run.sh: writes to $VLC_PROBE_OUT, as vlc_probe.c does for the libVLC players,
-- the time from the start of the file to its first shown frame and the frames mpv dropped.
local out = os.getenv("VLC_PROBE_OUT")
local started, framed = nil, false
mp.register_event("start-file", function() started = mp.get_time() end)
mp.register_event("playback-restart", function()
  if framed or not started or not out then return end
  framed = true
  local file = io.open(out, "a")
  file:write(string.format("first_frame_ms %.0f\n", (mp.get_time() - started) * 1000))
  file:close()
end)
mp.register_event("end-file", function()
  if not out then return end
  local file = io.open(out, "a")
  file:write(string.format("dropped %d\n", (mp.get_property_number("frame-drop-count", 0) or 0) +
    (mp.get_property_number("decoder-frame-drop-count", 0) or 0)))
  file:close()
end)
