/*
 * Checks the level countdown: how it is shown, how long a tick takes, and how it ends, pauses and
 * restarts. A tick takes its second off at its start and then waits one scaled second, so the
 * display drops in the first active frame and 00:00 stays up for a full tick before the time-up is
 * raised. The clock flag is true while a tick runs and stays true after a time-out. Clearing it
 * lets the count go on, while LevelCompleteOrFailed keeps a new tick from starting.
 */
#include <gtest/gtest.h>

#include "level/level_scene.h"
#include "platform/frame/time.h"

namespace tiptoe {
namespace {

using level_test::LevelScene;

// Level 1 with the given limit, the objective confirmed on the first frame.
struct TimerScene : LevelScene {
  // The limit has to be set before the timer starts, because the timer reads it then. After this
  // constructor the timer is active but has not had a frame, so the text is still the scene's.
  explicit TimerScene(float limit) : LevelScene(1) {
    Setting(1).LevelTime = limit;
    engine.Step(1.0 / 60);
    handler->LevelStart();
  }
  const std::string& Shown() const { return timerText->text; }
  // Steps until the shown time changes (at most `limit` seconds); false if it never does.
  bool RunToNextTick(double limit = 3) {
    const std::string before = Shown();
    // The default limit of 3 s allows 180 frames, enough for a tick at normal speed.
    for (int frame = 0; frame < limit * 60; ++frame) {
      engine.Step(1.0 / 60);
      if (Shown() != before) return true;
    }
    return false;
  }
};

TEST(TimerScript, ShowsWholeMinutesAndSecondsWithTwoDigitsEach) {
  struct Case {
    float seconds;
    const char* shown;
  };
  // Fractions are cut off, not rounded, so 88.5 shows 01:28. Minutes are not wrapped into hours
  // and may take a third digit.
  for (const Case c : {Case{125, "02:05"}, Case{59, "00:59"}, Case{600, "10:00"}, Case{0, "00:00"},
                       Case{88.5f, "01:28"}, Case{6000, "100:00"}}) {
    EXPECT_EQ(TimerScript::Format(c.seconds), c.shown) << c.seconds;
  }
}

TEST(TimerScript, CountsTheLevelTimeDownOneTickAtATimeFromTheFirstFrameItIsActive) {
  TimerScene s(90);
  s.engine.Step(1.0 / 60);  // the timer object's first active frame
  EXPECT_EQ(s.Shown(), "01:29");
  for (int left = 88; left >= 0; --left) {
    ASSERT_TRUE(s.RunToNextTick()) << left;
    EXPECT_EQ(s.Shown(), TimerScript::Format(float(left)));
  }
  EXPECT_EQ(s.Shown(), "00:00");
  EXPECT_FLOAT_EQ(s.timer->timeLeft, 0);
  s.Run(0.95);
  EXPECT_EQ(s.timesUp, 0) << "00:00 stays on screen for a whole tick";
  s.Run(0.1);
  EXPECT_EQ(s.timesUp, 1);
  EXPECT_FALSE(s.RunToNextTick(5)) << "no tick after the time is up";
  EXPECT_EQ(s.timesUp, 1);
  EXPECT_TRUE(s.timer->clock) << "a timed-out timer stays stopped until the reward restarts it";
}

TEST(TimerScript, OneTickTakesOneSecondOfScaledTime) {
  TimerScene s(90);
  s.engine.Step(1.0 / 60);
  Time::SetTimeScale(0.5f);
  // At half speed 1.9 real seconds are 0.95 of a tick, and the next 0.2 s bring it to 1.05.
  s.Run(1.9);
  EXPECT_EQ(s.Shown(), "01:29") << "at half speed a tick takes two real seconds";
  s.Run(0.2);
  EXPECT_EQ(s.Shown(), "01:28");
}

TEST(TimerScript, ALimitWithAFractionStillEndsOnZero) {
  TimerScene s(89.5f);
  s.engine.Step(1.0 / 60);
  EXPECT_EQ(s.Shown(), "01:28");
  // Whole steps down from 89.5 would reach 0.5 and then -0.5, yet the count must end on exactly 0.
  // The loop stops once three seconds pass without a change of text.
  while (s.RunToNextTick()) {
  }
  EXPECT_EQ(s.Shown(), "00:00");
  EXPECT_FLOAT_EQ(s.timer->timeLeft, 0);
  s.Run(1.1);
  EXPECT_EQ(s.timesUp, 1);
}

TEST(TimerScript, ALimitOfZeroOrLessNeverTicks) {
  for (const float limit : {0.0f, -3.0f}) {
    TimerScene s(limit);
    s.Run(3);
    EXPECT_EQ(s.Shown(), "--:--") << "the text keeps what the scene gave it";
    EXPECT_FLOAT_EQ(s.timer->timeLeft, limit);
    EXPECT_FALSE(s.timer->clock);
    EXPECT_EQ(s.timesUp, 0);
  }
}

TEST(TimerScript, APauseHaltsTheRunningTickAndResumingFinishesIt) {
  TimerScene s(90);
  s.engine.Step(1.0 / 60);
  s.Run(0.5);
  Time::SetTimeScale(0);
  s.Run(10);
  EXPECT_EQ(s.Shown(), "01:29");
  EXPECT_TRUE(s.timer->clock);
  Time::SetTimeScale(1);
  // With the 0.5 s from before the pause the tick stands at 0.95 s; the following 0.1 s complete
  // it.
  s.Run(0.45);
  EXPECT_EQ(s.Shown(), "01:29");
  s.Run(0.1);
  EXPECT_EQ(s.Shown(), "01:28") << "the paused tick keeps the half second it had already counted";
}

TEST(TimerScript, TheRewardRestartsTheCountFromAHundredSeconds) {
  TimerScene s(2);
  s.Run(4);
  ASSERT_EQ(s.Shown(), "00:00");
  s.timer->timeLeft = 100;
  // The time-out left clock true, so a new timeLeft alone would not start a tick. The first tick
  // then takes 100 down to 99, shown as 01:39.
  s.timer->clock = false;
  s.engine.Step(1.0 / 60);
  EXPECT_EQ(s.Shown(), "01:39");
}

TEST(TimerScript, AnEndedLevelFinishesTheRunningTickAndStartsNoOther) {
  TimerScene s(90);
  s.engine.Step(1.0 / 60);
  s.Run(0.5);
  s.timer->LevelCompleteOrFailed = true;
  // The tick ends 1.1 s after it began. Its second came off at the start, so the display stays at
  // 01:29.
  s.Run(0.6);
  EXPECT_FALSE(s.timer->clock) << "the tick ran to its end";
  EXPECT_FALSE(s.RunToNextTick(5));
  EXPECT_EQ(s.Shown(), "01:29");
}

TEST(TimerScript, RunningOutAfterTheLevelHasEndedRaisesNoTimeUp) {
  TimerScene s(2);
  s.engine.Step(1.0 / 60);
  ASSERT_TRUE(s.RunToNextTick());
  ASSERT_EQ(s.Shown(), "00:00");
  // The last tick has about 0.1 s left when the level is lost, so it expires afterwards and has to
  // notice the ending.
  s.Run(0.9);
  s.ui->OnLevelFailedPannelShow();  // the catch lands while the last tick still runs
  s.Run(1);
  EXPECT_EQ(s.timesUp, 0);
  EXPECT_EQ(s.log.Count(LogLevel::Info, "TimerScript: the time ran out after the level ended; no time-up"), 1);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}

TEST(TimerScript, CountsOnlyOnceItsObjectIsActive) {
  {
    // The inner block ends this scene before the next is built, so the two engines never exist
    // together.
    LevelScene s(1);
    s.Run(5);
    EXPECT_EQ(s.timerText->text, "--:--");
    EXPECT_FLOAT_EQ(s.timer->timeLeft, 10) << "the time is taken when the timer starts";
  }
  LevelScene early(4);
  early.Setting(4).LevelTime = 30;
  // Switched on directly, without LevelStart, the timer still takes the limit of the selected
  // level.
  early.timerObject->SetActive(true);
  early.engine.Step(1.0 / 60);
  EXPECT_EQ(early.timerText->text, "00:29") << "an object active at load counts from the first frame";
}

}  // namespace
}  // namespace tiptoe
