/*
 * Checks when suspended sequences and delayed calls by name go on, and what ends them. Waiter's
 * coroutines and Ticker's operation note the time or count each time they run, while the tests
 * advance an Engine by hand. Since nothing wakes between frames, expected times hold only to
 * within about one step, and counts can be worked out from the number of frames.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/frame/engine.h"
#include "platform/frame/time.h"
#include "platform/log/debug_log.h"
#include "platform/objects/game_object.h"

namespace tiptoe {
namespace {

// Waits once in scaled or real time and notes the real time at which it woke.
class Waiter : public Component {
 public:
  // Negative until a wait has ended, which the tests read as not yet woken.
  double wokeAtRealTime = -1;
  int steps = 0;

  Sequence WaitScaled(float seconds) {
    co_await WaitSeconds(seconds);
    wokeAtRealTime = Time::unscaledTime();
  }
  Sequence WaitReal(float seconds) {
    co_await WaitRealSeconds(seconds);
    wokeAtRealTime = Time::unscaledTime();
  }
  // Counts before it suspends, so starting adds one and each later resume adds one more. The loop
  // has no end of its own; it stops only when the sequence is ended from outside.
  Sequence CountFrames() {
    for (;;) {
      ++steps;
      co_await NextFrame();
    }
  }
};

struct WaitCase {
  const char* name;
  float timeScale;
  bool real;
  double expectedRealSeconds;  // < 0: never wakes within the run
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const WaitCase& c, std::ostream* out) { *out << c.name; }

class SequenceWaits : public ::testing::TestWithParam<WaitCase> {};

TEST_P(SequenceWaits, WakeAfterTheRightAmountOfRealTime) {
  const WaitCase& c = GetParam();
  Engine engine;
  Time::SetTimeScale(c.timeScale);
  auto* w = GameObject::Create("W")->AddComponent<Waiter>();
  // Started before any frame: the wait counts from the end of this (zeroth) frame.
  w->StartSequence(c.real ? w->WaitReal(1.0f) : w->WaitScaled(1.0f));
  // Six real seconds leave room for the slowest wait that ends, 1.0 / 0.3 or about 3.33 seconds.
  engine.RunFor(6.0, 0.01);
  if (c.expectedRealSeconds < 0) {
    EXPECT_LT(w->wokeAtRealTime, 0);
  } else {
    // A wait can end only on a frame, so it may be late by one step of 0.01; the rest of the
    // tolerance is for rounding.
    EXPECT_NEAR(w->wokeAtRealTime, c.expectedRealSeconds, 0.0101);
  }
}

INSTANTIATE_TEST_SUITE_P(TimeScales, SequenceWaits,
                         ::testing::Values(WaitCase{"ScaledAtOne", 1.0f, false, 1.0},
                                           WaitCase{"ScaledAtPointThree", 0.3f, false, 1.0 / 0.3},
                                           WaitCase{"ScaledAtZeroNeverEnds", 0.0f, false, -1},
                                           WaitCase{"RealAtZero", 0.0f, true, 1.0},
                                           WaitCase{"RealAtPointThree", 0.3f, true, 1.0}),
                         [](const auto& instance) { return std::string(instance.param.name); });

TEST(Sequences, AWaitStartedInAFrameNeverEndsInThatFrame) {
  Engine engine;
  auto* w = GameObject::Create("W")->AddComponent<Waiter>();
  engine.Step(0.1);
  // Real time is 0.1 here. Even a wait of zero seconds suspends, so it wakes in the next step, at
  // 0.2.
  w->StartSequence(w->WaitScaled(0.0f));
  EXPECT_LT(w->wokeAtRealTime, 0);
  engine.Step(0.1);
  EXPECT_NEAR(w->wokeAtRealTime, 0.2, 1e-6);
}

TEST(Sequences, DisablingTheComponentKeepsThemRunningButDeactivatingEndsThem) {
  Engine engine;
  GameObject* o = GameObject::Create("W");
  auto* w = o->AddComponent<Waiter>();
  w->StartSequence(w->CountFrames());
  // StartSequence runs the body up to its first co_await at once, before any frame.
  EXPECT_EQ(w->steps, 1);
  w->SetEnabled(false);
  engine.RunFrames(3);
  // One step from the start and three from the frames: disabling the component did not pause the
  // sequence.
  EXPECT_EQ(w->steps, 4);
  o->SetActive(false);
  o->SetActive(true);
  // Activating the object again does not bring its sequences back, so these frames add nothing to
  // the four.
  engine.RunFrames(3);
  EXPECT_EQ(w->steps, 4);
  EXPECT_EQ(engine.scheduler().LiveSequences(), 0u);
}

TEST(Sequences, DestroyingTheOwnerEndsThemWithoutResuming) {
  Engine engine;
  GameObject* o = GameObject::Create("W");
  auto* w = o->AddComponent<Waiter>();
  w->StartSequence(w->CountFrames());
  Object::Destroy(o);
  engine.RunFrames(3);  // a resumed sequence would touch freed memory: the sanitizer build catches it
  EXPECT_EQ(engine.scheduler().LiveSequences(), 0u);
}

TEST(Sequences, StopAllSequencesEndsThemAtOnce) {
  Engine engine;
  auto* w = GameObject::Create("W")->AddComponent<Waiter>();
  w->StartSequence(w->CountFrames());
  w->StartSequence(w->CountFrames());
  engine.Step(0.016);
  // Two sequences with two steps each, one at the start and one in the frame.
  EXPECT_EQ(w->steps, 4);
  w->StopAllSequences();
  engine.RunFrames(2);
  EXPECT_EQ(w->steps, 4);
}

TEST(Sequences, StartingOnAnInactiveObjectIsRefusedWithAnError) {
  Engine engine;
  LogCapture log;
  GameObject* o = GameObject::Create("W");
  auto* w = o->AddComponent<Waiter>();
  o->SetActive(false);
  // CountFrames() is evaluated before StartSequence can refuse, so steps staying at 0 also shows
  // that making a Sequence runs none of its body. The refusal is reported as the id 0.
  EXPECT_EQ(w->StartSequence(w->CountFrames()), 0u);
  EXPECT_EQ(w->steps, 0);
  EXPECT_EQ(log.CountContaining(LogLevel::Error, "'W' is inactive"), 1);
}

// Delayed calls by name.
class Ticker : public Component {
 public:
  static void Describe(TypeBuilder<Ticker>& type) {
    // Delayed calls look operations up by these strings, so they must match the names the tests
    // pass to Invoke.
    type.Operation("Tick", &Ticker::Tick);
    type.Operation("Set", &Ticker::Set);
  }
  static inline int allTicks = 0;  // survives the component, for destroy tests
  std::vector<double> ticks;
  void Tick() {
    ticks.push_back(Time::time());
    ++allTicks;
  }
  // Exists to be refused: a delayed call by name has no argument to give it.
  void Set(int) {}
};

TEST(DelayedCalls, InvokeFiresOnceAfterTheDelayInScaledTime) {
  Engine engine;
  auto* t = GameObject::Create("T")->AddComponent<Ticker>();
  Time::SetTimeScale(0.5f);
  t->Invoke("Tick", 1.0f);
  EXPECT_TRUE(t->IsInvoking("Tick"));
  // At half speed these 4 real seconds are 2 scaled ones, so the call is due halfway through and
  // the rest shows that it does not repeat.
  engine.RunFor(4.0, 0.01);
  ASSERT_EQ(t->ticks.size(), 1u);
  // One real step of 0.01 is 0.005 in scaled time, which the tolerance just covers.
  EXPECT_NEAR(t->ticks[0], 1.0, 0.006);
  EXPECT_FALSE(t->IsInvoking("Tick"));
}

TEST(DelayedCalls, InvokeRepeatingWaitsTheDelayThenEveryPeriodUntilCancelled) {
  Engine engine;
  auto* t = GameObject::Create("T")->AddComponent<Ticker>();
  t->InvokeRepeating("Tick", 0.5f, 0.3f);
  // Calls fall due at 0.5, 0.8, 1.1 and 1.4; the next, at 1.7, lies beyond the run and is the one
  // that cancelling must prevent.
  engine.RunFor(1.45, 0.01);
  EXPECT_THAT(t->ticks, ::testing::ElementsAre(::testing::DoubleNear(0.5, 0.011), ::testing::DoubleNear(0.8, 0.011),
                                               ::testing::DoubleNear(1.1, 0.011), ::testing::DoubleNear(1.4, 0.011)));
  t->CancelInvoke("Tick");
  engine.RunFor(1.0, 0.01);
  EXPECT_EQ(t->ticks.size(), 4u);
}

TEST(DelayedCalls, UnknownOrArgumentTakingOperationsAreRefused) {
  Engine engine;
  LogCapture log;
  auto* t = GameObject::Create("T")->AddComponent<Ticker>();
  t->Invoke("Nope", 0.1f);
  t->Invoke("Set", 0.1f);
  // One error for a name that was not registered and one for the operation that takes an argument.
  EXPECT_EQ(log.CountContaining(LogLevel::Error, "couldn't be called"), 2);
  EXPECT_FALSE(t->IsInvoking(""));
}

TEST(DelayedCalls, DestroyingTheOwnerCancelsThem) {
  Engine engine;
  GameObject* o = GameObject::Create("T");
  auto* t = o->AddComponent<Ticker>();
  // The counter is static and keeps what earlier tests in the same process added, so it starts
  // again from zero here.
  Ticker::allTicks = 0;
  t->InvokeRepeating("Tick", 0.0f, 0.1f);
  Object::Destroy(o);
  engine.RunFor(1.0);
  EXPECT_EQ(Ticker::allTicks, 1);  // the call of the frame in which it was destroyed, no more
}

}  // namespace
}  // namespace tiptoe
