#include <gtest/gtest.h>

#include "level/complete.h"
#include "level/level_scene.h"
#include "platform/frame/time.h"
#include "platform/physics/box_collider.h"

namespace tiptoe {
namespace {

using level_test::LevelScene;

// A level in play with the exit volume at x = 10 and the player (a small box collider) far from it.
struct ExitScene : LevelScene {
  GameObject* zone = LevelScene::Make("ExitZone", true);
  GameObject* visitor = nullptr;

  explicit ExitScene(int level) : LevelScene(level) {
    zone->transform().SetPosition({10, 0, 0});
    auto* volume = zone->AddComponent<BoxCollider>();
    volume->size = {2, 2, 2};
    volume->isTrigger = true;
    zone->AddComponent<Complete>();
    player->SetTag("Player");
    player->AddComponent<BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
    engine.Step(1.0 / 60);
    handler->LevelStart();
    Run(8);
  }
  // Puts `who` into the exit volume (or out again) and runs a frame.
  void Place(GameObject* who, bool inside) {
    who->transform().SetPosition(inside ? Vector3{10, 0, 0} : Vector3{-10, 0, 0});
    engine.Step(1.0 / 60);
  }
};

TEST(Complete, OnlyThePlayerWalkingInDuringLevel9CompletesIt) {
  struct Case {
    int level;
    bool player;
    bool completes;
  };
  for (const Case c : {Case{9, true, true}, Case{8, true, false}, Case{1, true, false}, Case{9, false, false}}) {
    SCOPED_TRACE(::testing::Message() << "level " << c.level << (c.player ? " player" : " box"));
    ExitScene s(c.level);
    GameObject* who = s.player;
    if (!c.player) {
      who = LevelScene::Make("Crate", true);
      who->AddComponent<BoxCollider>();
    }
    s.Place(who, true);
    s.Run(2);
    EXPECT_EQ(s.CompleteShown(), c.completes);
  }
}

TEST(Complete, TheDelayIsPointEightRealSecondsAtAnyTimeScale) {
  ExitScene s(9);
  Time::SetTimeScale(0.3f);
  s.Place(s.player, true);
  s.Run(0.7);
  EXPECT_FALSE(s.CompleteShown());
  s.Run(0.2);
  EXPECT_TRUE(s.CompleteShown());
  s.Run(1);  // the panel's own scaled tween, slowed too
  EXPECT_EQ(s.progress.LevelCompleted, 9);
}

TEST(Complete, WalkingInTwiceEndsTheLevelOnce) {
  ExitScene s(9);
  s.Place(s.player, true);
  s.Place(s.player, false);
  s.Place(s.player, true);
  s.Run(2);
  EXPECT_TRUE(s.CompleteShown());
  EXPECT_EQ(s.log.Count(LogLevel::Info, "The level has already ended; OnLevelCompletePannelShow does nothing"), 1);
}

// Frames from entering the exit volume to the level-complete panel; the runs are deterministic.
int FramesFromEntryToWin() {
  ExitScene probe(9);
  probe.Place(probe.player, true);
  int frames = 0;
  while (!probe.CompleteShown() && frames < 600) {
    probe.engine.Step(1.0 / 60);
    ++frames;
  }
  return frames;
}

TEST(Complete, ACatchInTheSameFrameAsTheWinLeavesOnlyTheFailure) {
  const int frames = FramesFromEntryToWin();
  ASSERT_LT(frames, 600);
  ExitScene s(9);
  s.Place(s.player, true);
  s.engine.RunFrames(frames - 1);
  ASSERT_FALSE(s.CompleteShown());
  s.ui->OnLevelFailedPannelShow();  // the catch, in the same frame as the win
  s.log.Clear();
  s.engine.Step(1.0 / 60);
  EXPECT_EQ(s.log.Count(LogLevel::Info, "The level has already ended; OnLevelCompletePannelShow does nothing"), 1)
      << "the win arrived in this very frame";
  s.Run(2);
  EXPECT_TRUE(s.FailedShown());
  EXPECT_FALSE(s.CompleteShown());
  EXPECT_EQ(s.progress.LevelCompleted, 0);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}

TEST(Complete, TheTimeRunningOutWhileThePlayerIsLeavingRaisesNoOffer) {
  ExitScene s(9);
  s.timer->timeLeft = 1;
  s.timer->clock = false;
  s.Place(s.player, true);
  s.Run(3);
  EXPECT_TRUE(s.CompleteShown());
  EXPECT_EQ(s.timesUp, 0);
}

}  // namespace
}  // namespace tiptoe
