/*
 * Works out whether SDL's video can show a window and words the reason when it cannot.
 * NoDisplayReasonNow gathers SDL's state and the environment, and NoDisplayReason judges them
 * without touching either.
 */
#include "desktop/window/video_driver.h"

#include <SDL.h>

#include <cstdlib>

namespace tiptoe {
namespace {

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

std::string NoDisplayReason(const VideoStart& video) {
  const std::string hint =
      video.display.empty() && video.waylandDisplay.empty() ? "; neither DISPLAY nor WAYLAND_DISPLAY is set" : "";
  if (!video.started) return "no display to open a window on (" + video.error + ")" + hint;
  const bool fallback = video.driver == "offscreen" || video.driver == "dummy" || video.driver == "evdev";
  // With "offscreen" chosen and also asked for, the result is empty and the window may open;
  // chosen without being asked for, it counts as no display.
  if (!fallback || video.driver == video.askedDriver) return "";
  return "no display to open a window on (SDL fell back to its '" + video.driver + "' video driver)" + hint;
}

std::string NoDisplayReasonNow(bool started) {
  VideoStart video;
  video.started = started;
  if (!started) video.error = SDL_GetError();
  if (const char* driver = started ? SDL_GetCurrentVideoDriver() : nullptr) video.driver = driver;
  video.askedDriver = Env("SDL_VIDEODRIVER");
  video.display = Env("DISPLAY");
  video.waylandDisplay = Env("WAYLAND_DISPLAY");
  return NoDisplayReason(video);
}

}  // namespace tiptoe
