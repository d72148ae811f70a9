/*
 * Checks when and where posted callbacks run: in a later Engine frame and not inside Post, on the
 * thread that steps the engine, and after a delay that ignores the time scale. Tests build an
 * Engine, post, then step it, and look at what the callbacks recorded in captured locals. A
 * callback that throws is logged, and one whose engine has ended is dropped.
 */
#include "platform/services/service_dispatch.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "platform/frame/engine.h"
#include "platform/frame/time.h"
#include "platform/log/debug_log.h"

namespace tiptoe {
namespace {

TEST(ServiceDispatch, AnAnswerRunsInTheNextFrameNeverInTheOneThatPostedIt) {
  Engine engine;
  engine.Step(1.0 / 60);
  std::vector<std::uint64_t> ranIn;
  ServiceDispatch::Post([&] {
    ranIn.push_back(Time::frameCount());
    // An answer that asks again is answered in the frame after.
    ServiceDispatch::Post([&] { ranIn.push_back(Time::frameCount()); });
  });
  EXPECT_TRUE(ranIn.empty());
  const std::uint64_t posted = Time::frameCount();
  engine.RunFrames(3);
  // The outer callback runs at posted + 1 and the one it posts at posted + 2. The third frame
  // would show a callback that ran twice.
  EXPECT_EQ(ranIn, (std::vector<std::uint64_t>{posted + 1, posted + 2}));
  EXPECT_EQ(ServiceDispatch::Current().PendingCount(), 0u);
}

TEST(ServiceDispatch, ADelayedAnswerCountsRealTimeSoItArrivesWhileTheGameIsPaused) {
  Engine engine;
  Time::SetTimeScale(0);
  bool ran = false;
  ServiceDispatch::Post([&] { ran = true; }, 0.5);
  engine.RunFor(0.4);
  EXPECT_FALSE(ran);
  engine.RunFor(0.2);
  EXPECT_TRUE(ran);
  Time::SetTimeScale(1);
}

TEST(ServiceDispatch, AnAnswerThatThrowsIsLoggedAndTheOthersStillRun) {
  Engine engine;
  int ran = 0;
  ServiceDispatch::Post([] { throw std::runtime_error("broken answer"); });
  ServiceDispatch::Post([&] { ++ran; });
  LogCapture log;
  engine.Step(1.0 / 60);
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(log.CountContaining(LogLevel::Error, "broken answer"), 1);
}

TEST(ServiceDispatch, AnswersPostedFromAWorkerThreadRunOnTheMainLoop) {
  Engine engine;
  // The inbox is fetched here and the shared_ptr copied into the worker, so the worker itself does
  // not call Current().
  std::shared_ptr<ServiceInbox> inbox = ServiceDispatch::Current().Inbox();
  std::thread::id ranOn;
  std::thread worker([inbox, &ranOn] { inbox->Post([&ranOn] { ranOn = std::this_thread::get_id(); }); });
  // Joining first makes sure the post has arrived before the frame runs.
  worker.join();
  engine.Step(1.0 / 60);
  EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST(ServiceDispatch, AnswersLeftInAnEndedRunNeverRunInTheNext) {
  bool ran = false;
  {
    Engine first;
    ServiceDispatch::Post([&] { ran = true; });
  }
  Engine second;
  second.RunFrames(2);
  EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace tiptoe
