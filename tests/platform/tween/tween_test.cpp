/*
 * Runs tweens on an engine stepped by hand and checks their values, callback order, loops, delays
 * and end of life. The fixture holds the state the tests share: ValueTo tweens its value, Note
 * gives a callback that appends to its events, and Quarters moves time on, so a test starts
 * tweens, steps and then compares both. Handles show whether a tween still runs, including after
 * its target, its slot or its whole engine has gone.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/frame/engine.h"
#include "platform/frame/time.h"
#include "platform/log/debug_log.h"
#include "platform/objects/game_object.h"
#include "platform/tween/tween_system.h"
#include "platform/tween/tweens.h"

namespace tiptoe {
namespace {

using ::testing::ElementsAre;

class Dial : public Component {
 public:
  float angle = 0;
};

// Frames of a quarter second keep every sum exact in floats.
constexpr double kQuarter = 0.25;

class Tweening : public ::testing::Test {
 protected:
  // Members are built in declaration order, so the engine exists by the time the initializer of
  // box creates an object.
  Engine engine;
  GameObject* box = GameObject::Create("Box");
  float value = 0;
  std::vector<std::string> events;

  TweenHandle ValueTo(float to, float seconds, GameObject* target = nullptr) {
    // The getter reads the shared value when it is called, not when the tween is made, so a test
    // may change value between frames and see the effect. No target means the box.
    return Tweens::Float(
        target ? target : box, [this] { return value; }, [this](float v) { value = v; }, to, seconds);
  }
  std::function<void()> Note(std::string what) {
    return [this, what] { events.push_back(what); };
  }
  void Quarters(int n) { engine.RunFrames(n, kQuarter); }
  TweenSystem& tweens() { return engine.System<TweenSystem>(); }
};

TEST_F(Tweening, AValueFollowsItsEaseAndLandsExactlyOnTheTarget) {
  TweenHandle linear = ValueTo(10, 1).SetEase(Ease::Linear).OnComplete(Note("done"));
  Quarters(1);
  EXPECT_FLOAT_EQ(value, 2.5f);
  Quarters(2);
  EXPECT_FLOAT_EQ(value, 7.5f);
  EXPECT_TRUE(linear.IsActive());
  Quarters(1);
  // Compared exactly, since the last frame has to set the target itself and not a rounded sum. The
  // further second below shows that done comes once and the tween is no longer counted.
  EXPECT_EQ(value, 10.0f);
  EXPECT_FALSE(linear.IsActive());
  Quarters(4);
  EXPECT_THAT(events, ElementsAre("done"));
  EXPECT_EQ(tweens().ActiveCount(), 0u);
}

TEST_F(Tweening, WithoutAnEaseATweenEasesOutQuadratically) {
  ValueTo(8, 1);
  Quarters(2);
  EXPECT_FLOAT_EQ(value, 8 * 0.75f);  // 1 - (1 - 0.5)²
}

TEST_F(Tweening, RestartLoopsLastTheirCountTimesTheDurationAndCallEachStep) {
  TweenHandle t =
      ValueTo(10, 0.5f).SetEase(Ease::Linear).SetLoops(3).OnStepComplete(Note("step")).OnComplete(Note("done"));
  Quarters(1);
  EXPECT_FLOAT_EQ(value, 5);
  Quarters(2);  // 0.75 s: a quarter into the second loop, which starts over from 0
  EXPECT_FLOAT_EQ(value, 5);
  EXPECT_EQ(t.CompletedLoops(), 1);
  Quarters(2);
  // At 1.25 s the loops ending at 0.5 s and 1 s have reported. The last loop reports its step
  // before done.
  EXPECT_THAT(events, ElementsAre("step", "step"));
  Quarters(1);  // 1.5 s
  EXPECT_EQ(value, 10);
  EXPECT_THAT(events, ElementsAre("step", "step", "step", "done"));
  EXPECT_FALSE(t.IsActive());
}

TEST_F(Tweening, YoyoMirrorsTheEaseInTime) {
  // InQuad is lopsided, so a backward leg that merely ran the curve backwards in value would
  // show here: on the way back, time t of the leg must read as the forward value at 1 - t.
  ValueTo(16, 1).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo).OnComplete(Note("done"));
  // InQuad is t², so the forward leg reads 1, 4, 9, 16. A quarter into the way back is forward
  // time 0.75, which gives 9; running the curve backwards in value would give 16 - 1 = 15. Two
  // yoyo loops end on the start value, not the target.
  const std::vector<float> expected = {16 * 0.0625f, 16 * 0.25f, 16 * 0.5625f, 16,
                                       16 * 0.5625f, 16 * 0.25f, 16 * 0.0625f, 0};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    Quarters(1);
    EXPECT_FLOAT_EQ(value, expected[i]) << "after " << static_cast<double>(i + 1) * kQuarter << " s";
  }
  EXPECT_THAT(events, ElementsAre("done"));
}

TEST_F(Tweening, OneLongFrameEndsSeveralLoopsAndCallsEachOne) {
  int step = 0;
  ValueTo(10, 0.05f)
      .SetLoops(5)
      .OnStepComplete([&] { events.push_back("step" + std::to_string(++step)); })
      .OnComplete(Note("done"));
  float forever = 0;
  int foreverSteps = 0;
  TweenHandle looping = Tweens::Float(
                            box, [&] { return forever; }, [&](float v) { forever = v; }, 1, 0.125f)
                            .SetEase(Ease::Linear)
                            .SetLoops(-1)
                            .OnStepComplete([&] { ++foreverSteps; });
  // The 0.3 s frame covers all five loops of 0.05 s, so each step and then done is called within
  // it. The endless tween fits 0.3 / 0.125 = 2.4 loops: two step calls, and 0.05 s of the third
  // leaves it at 0.4.
  engine.Step(0.3);
  EXPECT_THAT(events, ElementsAre("step1", "step2", "step3", "step4", "step5", "done"));
  EXPECT_EQ(value, 10);
  EXPECT_EQ(foreverSteps, 2);
  EXPECT_NEAR(forever, 0.05f / 0.125f, 1e-4);
  EXPECT_TRUE(looping.IsActive());
}

TEST_F(Tweening, AStepCallbackThatKillsOrDestroysEndsTheRestOfThatLongFrame) {
  GameObject* crate = GameObject::Create("Crate");
  int kills = 0, destroys = 0;
  TweenHandle killed;
  killed = ValueTo(1, 0.05f).SetLoops(5).OnComplete(Note("killed done")).OnStepComplete([&] {
    if (++kills == 2) killed.Kill();
  });
  ValueTo(1, 0.05f, crate).SetLoops(5).OnComplete(Note("destroyed done")).OnStepComplete([&] {
    if (++destroys == 2) Object::Destroy(crate);
  });
  // The frame has time for all five loops, yet both counters must stop at 2 and neither done may
  // run, whether the tween was killed or its target destroyed.
  engine.Step(0.3);
  EXPECT_EQ(kills, 2);
  EXPECT_EQ(destroys, 2);
  EXPECT_TRUE(events.empty());
}

TEST_F(Tweening, UnscaledTweensRunWhileTheGameIsPausedAndScaledOnesWait) {
  Time::SetTimeScale(0);
  float paused = 3;
  TweenHandle scaled = Tweens::Float(
      box, [&] { return paused; }, [&](float v) { paused = v; }, 9, 1);
  TweenHandle unscaled = ValueTo(10, 1).SetEase(Ease::Linear).SetUpdate(UpdateMode::Unscaled).OnComplete(Note("done"));
  Quarters(2);
  EXPECT_FLOAT_EQ(value, 5);
  Quarters(2);
  EXPECT_EQ(value, 10);
  EXPECT_THAT(events, ElementsAre("done"));
  EXPECT_FALSE(unscaled.IsActive());
  EXPECT_EQ(paused, 3);
  EXPECT_TRUE(scaled.IsActive());

  Time::SetTimeScale(0.5f);
  Quarters(8);  // one second of game time
  EXPECT_EQ(paused, 9);
}

TEST_F(Tweening, KillStopsATweenWhereItIsWithoutCompleting) {
  TweenHandle t = ValueTo(10, 1).SetEase(Ease::Linear).OnStepComplete(Note("step")).OnComplete(Note("done"));
  Quarters(1);
  t.Kill();
  EXPECT_FALSE(t.IsActive());
  Quarters(8);
  EXPECT_FLOAT_EQ(value, 2.5f);
  EXPECT_TRUE(events.empty());
  t.Kill();  // again: harmless
}

TEST_F(Tweening, KillingATargetStopsItsTweensAndThoseOfItsComponentsOnly) {
  GameObject* other = GameObject::Create("Other");
  Dial* dial = box->AddComponent<Dial>();
  ValueTo(10, 1).OnComplete(Note("box"));
  Tweens::Float(
      dial, [dial] { return dial->angle; }, [dial](float v) { dial->angle = v; }, 90, 1)
      .OnComplete(Note("dial"));
  TweenHandle survivor = Tweens::Move(other, {1, 0, 0}, 1).OnComplete(Note("other"));
  Quarters(1);

  // Counts the tween on the box and the one whose target is its Dial component; the move of the
  // other object is not touched.
  EXPECT_EQ(Tweens::Kill(box), 2);
  const float stoppedAt = value;
  Quarters(8);
  EXPECT_EQ(value, stoppedAt);
  EXPECT_THAT(events, ElementsAre("other"));
  EXPECT_FALSE(survivor.IsActive());
  EXPECT_EQ(other->transform().position(), Vector3(1, 0, 0));
}

TEST_F(Tweening, DestroyingTheTargetEndsItsTweensSilently) {
  int sets = 0;
  TweenHandle t = Tweens::Float(box, [] { return 0.0f; }, [&](float) { ++sets; }, 1, 0.25f)
                      .SetLoops(-1)
                      .OnStepComplete(Note("step"))
                      .OnComplete(Note("done"));
  engine.Step(0.125);
  Object::Destroy(box);
  EXPECT_FALSE(t.IsActive());
  engine.Step(0.125);  // would end a loop, but the box is on its way out
  EXPECT_TRUE(events.empty());
  // Counting restarts here, so setter calls before the box is really gone do not matter, but one
  // afterwards fails the test.
  sets = 0;
  Quarters(8);  // the box is gone now
  EXPECT_EQ(sets, 0);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(tweens().ActiveCount(), 0u);
}

TEST_F(Tweening, ACallbackMayStartTweensAndDestroyTheTargetMidPass) {
  GameObject* lamp = GameObject::Create("Lamp");
  float glow = 0;
  TweenHandle sibling;  // a later tween of the box in the same pass
  TweenHandle onBox;    // started on the box as it is being destroyed
  TweenHandle onLamp;
  // The callback runs in the middle of the pass that still has sibling to visit. It destroys the
  // box after starting a tween on it, so neither sibling nor onBox may complete, while onLamp has
  // a living target and does.
  ValueTo(1, 0.25f).OnComplete([&] {
    onLamp = Tweens::Float(
                 lamp, [&] { return glow; }, [&](float v) { glow = v; }, 5, 0.5f)
                 .OnComplete(Note("lamp"));
    onBox = Tweens::Scale(box, 2, 0.5f).OnComplete(Note("box scale"));
    Object::Destroy(box);
    events.push_back("first");
  });
  sibling = Tweens::Move(box, {0, 3, 0}, 1).OnComplete(Note("sibling"));
  Quarters(1);
  EXPECT_THAT(events, ElementsAre("first"));
  EXPECT_FALSE(sibling.IsActive());
  EXPECT_EQ(glow, 0);  // new tweens wait for the next pass
  Quarters(4);
  EXPECT_THAT(events, ElementsAre("first", "lamp"));
  EXPECT_EQ(glow, 5);
  EXPECT_FALSE(onBox.IsActive());
}

TEST_F(Tweening, ACompletionCanChainTheNextTweenOnTheSameTarget) {
  ValueTo(4, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
    ValueTo(0, 0.5f).SetEase(Ease::Linear).OnComplete(Note("back"));
  });
  Quarters(2);
  EXPECT_EQ(value, 4);
  Quarters(1);
  EXPECT_FLOAT_EQ(value, 2);
  Quarters(1);
  EXPECT_EQ(value, 0);
  EXPECT_THAT(events, ElementsAre("back"));
}

TEST_F(Tweening, ADelayPostponesTheStartAndTheReadingOfTheStartValue) {
  TweenHandle t = ValueTo(10, 1).SetEase(Ease::Linear).SetDelay(0.5f);
  Quarters(1);
  EXPECT_EQ(value, 0);
  value = 4;  // moved by something else during the delay
  // Now at 0.75 s, a quarter second past the delay. The start value 4 was read when the delay
  // ended, so the value is 4 + 6 * 0.25 = 5.5.
  Quarters(2);
  EXPECT_FLOAT_EQ(value, 4 + 6 * 0.25f);
  EXPECT_TRUE(t.IsActive());
  Quarters(3);
  EXPECT_EQ(value, 10);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(Tweening, AnOldHandleNeverReachesTheTweenThatReusedItsPlace) {
  TweenHandle old = ValueTo(1, 0.25f).SetEase(Ease::Linear);
  Quarters(1);
  EXPECT_FALSE(old.IsActive());
  TweenHandle fresh = ValueTo(3, 1).SetEase(Ease::Linear);
  // Both calls have to miss: had SetLoops reached fresh it would never finish below, and had Kill
  // reached it the value would stop short of 3.
  old.SetLoops(-1).Kill();
  EXPECT_TRUE(fresh.IsActive());
  Quarters(4);
  EXPECT_EQ(value, 3);
  EXPECT_FALSE(fresh.IsActive());
  EXPECT_FALSE(TweenHandle().IsActive());
}

TEST(TweenHandles, AHandleFromAnEarlierEngineIsInert) {
  const auto anyFloat = [](GameObject* target) {
    return Tweens::Float(
        target, [] { return 0.0f; }, [](float) {}, 1, 1);
  };
  TweenHandle earlier;
  {
    // The inner scope destroys the first engine before the second is built, so the handle outlives
    // the system it came from.
    Engine first;
    earlier = anyFloat(GameObject::Create("A"));
    EXPECT_TRUE(earlier.IsActive());
  }
  Engine second;
  TweenHandle now = anyFloat(GameObject::Create("B"));  // takes the same place in a new system
  EXPECT_FALSE(earlier.IsActive());
  earlier.Kill();
  EXPECT_TRUE(now.IsActive());
}

TEST_F(Tweening, ATweenWithoutATargetOrSetterIsRefusedWithAnError) {
  LogCapture log;
  TweenHandle none = Tweens::Float(
      nullptr, [] { return 0.0f; }, [](float) {}, 1, 1);
  TweenHandle noSetter = Tweens::Float(
      box, [] { return 0.0f; }, nullptr, 1, 1);
  EXPECT_FALSE(none.IsActive());
  EXPECT_FALSE(noSetter.IsActive());
  // A refused tween still returns a handle, so a chain of settings on it needs no check first, and
  // no tween is running afterwards.
  none.SetEase(Ease::InBack).OnComplete(Note("never"));
  EXPECT_EQ(log.CountContaining(LogLevel::Error, "Tweens:"), 2);
  EXPECT_EQ(tweens().ActiveCount(), 0u);
}

}  // namespace
}  // namespace tiptoe
