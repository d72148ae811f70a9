#include "desktop/window/frame_limiter.h"

#include <thread>

namespace tiptoe {

FrameLimiter::FrameLimiter(double fps, Now now, SleepUntil sleepUntil)
    : fps_(fps), now_(std::move(now)), sleepUntil_(std::move(sleepUntil)) {
  if (fps_ > 0)
    period_ = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps_));
  if (!sleepUntil_) sleepUntil_ = [](Clock::time_point until) { std::this_thread::sleep_until(until); };
}

void FrameLimiter::Wait() {
  if (period_ == Clock::duration::zero()) return;
  const Clock::time_point now = now_();
  if (!started_ || now >= next_ + period_) {
    // The first frame, or one that overran its slot by a whole period: start afresh from now.
    started_ = true;
    next_ = now + period_;
    return;
  }
  if (now < next_) sleepUntil_(next_);
  next_ += period_;
}

double DefaultFrameLimit(int displayRefreshHz) { return displayRefreshHz > 0 ? displayRefreshHz : 60.0; }

}  // namespace tiptoe
