#pragma once
// The size of the game's screen (window or device) in pixels. The front end sets it when the
// window opens or resizes; tests set it to try other resolutions. Each engine starts at
// 1920×1080; without a running engine the size reads as that default.

#include "platform/frame/engine_system.h"

namespace tiptoe {

class Screen {
 public:
  static constexpr int kDefaultWidth = 1920;
  static constexpr int kDefaultHeight = 1080;

  static int width();
  static int height();
  // Sizes below 1 pixel are raised to 1 (a minimised window must not divide layouts by zero).
  static void SetResolution(int width, int height);
};

// Kept per engine so one test's resolution never leaks into the next.
class ScreenState : public EngineSystem {
 public:
  int width = Screen::kDefaultWidth;
  int height = Screen::kDefaultHeight;
  SystemOrder Order() const override { return SystemOrder::State; }
};

}  // namespace tiptoe
