#pragma once
// Telling a real display from SDL's fallbacks. Without X11 or Wayland SDL still starts its video
// with an off-screen driver, which draws where no player sees it; the front end treats that as
// no display unless SDL_VIDEODRIVER asked for it (as tools that only want pictures may).

#include <string>

namespace tiptoe {

struct VideoStart {
  bool started = false;        // SDL's video subsystem came up
  std::string error;           // SDL's complaint when it did not
  std::string driver;          // the driver it chose when it did
  std::string askedDriver;     // SDL_VIDEODRIVER
  std::string display, waylandDisplay;  // DISPLAY, WAYLAND_DISPLAY
};

// Empty when a window can be shown; otherwise one line saying why not.
std::string NoDisplayReason(const VideoStart& video);

// The same for SDL's video as it is now (started) or as it failed (with SDL's error), read with
// the environment.
std::string NoDisplayReasonNow(bool started);

}  // namespace tiptoe
