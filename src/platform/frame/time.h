#pragma once
// Game time as components read it. Scaled values follow the shared time scale (a catch slows the
// game to 0.3, a panel freezes it at 0); unscaled values are real frame time. Frame times are the
// ones the main loop was given, clamped, never the wall clock.

#include <cstdint>

namespace tiptoe {

struct TimeState {
  float timeScale = 1.0f;
  float deltaTime = 0, unscaledDeltaTime = 0;
  double time = 0, unscaledTime = 0;  // totals including the current frame
  std::uint64_t frameCount = 0;
  bool inFixedStep = false;
};

class Time {
 public:
  static constexpr float fixedDeltaTime = 0.02f;
  // Frames longer than this are cut, so one stall cannot become hundreds of fixed steps.
  static constexpr float maximumDeltaTime = 0.3333333f;

  static float timeScale();
  // Clamped to 0 or more.
  static void SetTimeScale(float scale);
  // Scaled seconds of this frame (of the fixed step, inside FixedUpdate).
  static float deltaTime();
  static float unscaledDeltaTime();
  static float time();
  static float unscaledTime();
  static std::uint64_t frameCount();
};

}  // namespace tiptoe
