#pragma once
// The desktop front end: a window with the game drawn in it, played with mouse and keyboard, a
// gamepad or touch, with sound. The app's main calls RunDesktop with its engine after booting;
// this header is free of SDL and GL so the app stays so too.
//
// Keys: F1 shows the help (every key), F12 saves a screenshot to
// <dataDirectory>/screenshots/tiptoe-<n>.png, Tab turns mouse look on and off (the right mouse
// button held looks too); see input_router.h for the whole mapping.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/log/result.h"

namespace tiptoe {

class Engine;
class InputTap;

struct DesktopOptions {
  bool fullscreen = false;  // borderless on the whole desktop
  int width = 1280, height = 720;  // the window in points (pixels on screens without scaling)
  bool vsync = true;
  // Frames a second at most: -1 keeps the display's refresh rate (60 when it is unknown), 0 is
  // uncapped (benchmarks). Vsync alone is not enough: virtual displays and software GL ignore it.
  int maxFps = -1;
  // When set: draw screenshotFrames frames at a fixed 1/60 s each, save the last one here as a
  // PNG and return. For checking what the game shows, and for tests.
  std::filesystem::path screenshotFile;
  int screenshotFrames = 60;
  std::filesystem::path dataDirectory = ".";  // F12's screenshots go under it
  float mouseSensitivity = 1;  // look pixels per pixel of mouse movement
  std::filesystem::path fontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  std::string title = "Tiptoe";
  // When set, the run is being recorded: every input the window feeds is told to it, and each
  // frame is a step of 1/60 s at 60 frames a second at most, as a headless replay steps them.
  InputTap* inputTap = nullptr;
  // When above 0, the window closes by itself after that many frames (a run of a set length).
  int frames = 0;
};

// "1600x900" → {1600, 900}; nullopt for anything else, and for sides under 64 or over 16384.
std::optional<std::pair<int, int>> ParseWindowSize(std::string_view text);

// Ok when a window can be opened here; otherwise fails with one line saying why (no DISPLAY
// or WAYLAND_DISPLAY, or what SDL said), so the app can say so and offer --headless.
Status DesktopDisplayAvailable();

// Opens the window, runs the engine's main loop in it at real frame times until the window is
// closed or the game quits, and closes it. Returns the process exit code: 0, or 1 when the window,
// GL 3.3, the font or the screenshot file failed (each with an error line in the log).
// Sound: unless the engine was made with a mixer of its own (EngineSetup::mixer), the run plays
// on the sound device, swapped in for its length with AudioSystem::ReplaceMixer.
int RunDesktop(Engine& engine, const DesktopOptions& options);

}  // namespace tiptoe
