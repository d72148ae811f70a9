#pragma once
// Keeps an interactive loop at no more than a given number of frames a second, so a window whose
// driver ignores vsync (software GL, a virtual display) does not burn every core drawing frames
// nobody sees. Clock and sleep are handed in, so tests step a fake clock instead of waiting.

#include <chrono>
#include <functional>

namespace tiptoe {

class FrameLimiter {
 public:
  using Clock = std::chrono::steady_clock;
  using Now = std::function<Clock::time_point()>;
  using SleepUntil = std::function<void(Clock::time_point)>;

  // fps 0 (or less): no limit. Defaults to the steady clock and a real sleep.
  explicit FrameLimiter(double fps, Now now = Clock::now, SleepUntil sleepUntil = {});

  // Call once a frame, after presenting it: waits until the frame's time slot ends. A frame that
  // ran long starts the next slot from now, so a stall is not made up with a burst of frames.
  void Wait();

  double fps() const { return fps_; }

 private:
  double fps_;
  Clock::duration period_{};
  Now now_;
  SleepUntil sleepUntil_;
  Clock::time_point next_{};
  bool started_ = false;
};

// The limit a window keeps when none is asked for: the display's refresh rate, or 60 when the
// display does not say (0 or less).
double DefaultFrameLimit(int displayRefreshHz);

}  // namespace tiptoe
