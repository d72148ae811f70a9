#include "desktop/window/frame_limiter.h"

#include <gtest/gtest.h>

#include <vector>

namespace tiptoe {
namespace {

using namespace std::chrono_literals;
using Clock = FrameLimiter::Clock;

// A clock that only moves when a frame "works" or the limiter "sleeps".
struct FakeTime {
  Clock::time_point now{};
  std::vector<Clock::duration> sleeps;
  FrameLimiter Limiter(double fps) {
    return FrameLimiter(fps, [this] { return now; }, [this](Clock::time_point until) {
      sleeps.push_back(until - now);
      now = until;
    });
  }
};

TEST(FrameLimiter, FastFramesWaitOutTheirSlotAndSlowOnesStartAfreshWithoutABurst) {
  FakeTime time;
  FrameLimiter limiter = time.Limiter(50);  // 20 ms slots
  const auto start = time.now;
  for (int i = 0; i < 10; ++i) {
    time.now += 2ms;  // a frame drawn far faster than the display
    limiter.Wait();
  }
  // The first frame opens the first slot; each later one ends exactly one slot after the last.
  EXPECT_EQ(time.now - start, 2ms + 9 * 20ms);
  time.sleeps.clear();
  time.now += 200ms;  // a stall (a level loading)
  limiter.Wait();
  time.now += 2ms;
  limiter.Wait();
  ASSERT_EQ(time.sleeps.size(), 1u);  // no catching up: the frame after the stall waits its own slot
  EXPECT_EQ(time.sleeps[0], 18ms);
}

TEST(FrameLimiter, NoLimitNeverWaitsAndTheDefaultIsTheDisplaysRateOrSixty) {
  FakeTime time;
  FrameLimiter limiter = time.Limiter(0);
  for (int i = 0; i < 5; ++i) limiter.Wait();
  EXPECT_TRUE(time.sleeps.empty());
  EXPECT_EQ(DefaultFrameLimit(144), 144);
  EXPECT_EQ(DefaultFrameLimit(0), 60);
}

}  // namespace
}  // namespace tiptoe
