/*
 * Checks the shot that closes a level: its timing, what it shows and hides, and what can stop it.
 * Each test builds a level already in play, calls ActivateEndCams on the handler as the winning
 * throw would, and advances the simulation with Run. It then looks at active objects, playing
 * clips, panels and saved progress. The shot has two stages, a two-second lead-in and then the
 * level's own shot length, so the moment a test interferes decides which stage it exercises.
 */
#include <gtest/gtest.h>

#include "ai/enemy_script.h"
#include "level/level_scene.h"
#include "platform/frame/time.h"

namespace tiptoe {
namespace {

using level_test::LevelScene;

// A level in play (the objective confirmed, the cut-scene over), its end shot about to start.
struct PlayingLevel : LevelScene {
  explicit PlayingLevel(int level) : LevelScene(level) {
    engine.Step(1.0 / 60);
    handler->LevelStart();
    Run(8);
  }
};

TEST(EndCameras, EachLevelsShotStartsTwoRealSecondsAfterTheThrowAndLastsItsOwnRealLength) {
  struct Case {
    int level;
    float shot;
    const char* clip;
  };
  // A null clip means that none of the four clips checked below may play during that level's shot.
  for (const Case c : {Case{1, 2.5f, nullptr}, Case{2, 6.2f, "Angry"}, Case{3, 5.2f, nullptr},
                       Case{4, 3.2f, "boyScream"}, Case{5, 5.2f, nullptr}, Case{6, 5.2f, nullptr},
                       Case{7, 5.2f, "Fire"}, Case{8, 5.2f, "Laptop"}, Case{9, 2.5f, nullptr},
                       Case{10, 5.2f, nullptr}}) {
    SCOPED_TRACE(c.level);
    PlayingLevel s(c.level);
    // A lead-in counted in scaled time would take about 6.7 real seconds at 0.3, and the checks
    // just after two seconds would fail.
    Time::SetTimeScale(0.3f);  // the catch's slow motion does not stretch the shot
    s.handler->ActivateEndCams();
    s.Run(1.95);
    EXPECT_TRUE(s.player->activeSelf());
    // Levels count from 1 and endCams from 0, so level 4 uses endCams[3].
    EXPECT_FALSE(s.endCams[static_cast<std::size_t>(c.level - 1)]->activeSelf());
    s.Run(0.1);
    EXPECT_FALSE(s.player->activeSelf());
    EXPECT_FALSE(s.doctor->activeSelf());
    EXPECT_TRUE(s.endCams[static_cast<std::size_t>(c.level - 1)]->activeSelf());
    // The null test must come first in the condition, because comparing a string with a null
    // pointer is undefined.
    for (const char* clip : {"Angry", "boyScream", "Fire", "Laptop"})
      EXPECT_EQ(s.Playing(clip), c.clip && std::string(clip) == c.clip ? 1 : 0) << clip;
    // 2.05 s have passed by now. For level 1 this runs to 4.4 s, with the panel due at 2 + 2.5 =
    // 4.5 s; the next run ends at 4.6 s.
    s.Run(c.shot - 0.15);  // 0.1 s before the panel is due
    EXPECT_FALSE(s.CompleteShown());
    s.Run(0.2);
    EXPECT_TRUE(s.CompleteShown());
    EXPECT_TRUE(s.ui->LevelEnded());
  }
}

TEST(EndCameras, TheShotSwapsTheLevelsAnimalForItsClosingAnimationsAndHidesTheControls) {
  PlayingLevel s(3);
  GameObject* cat = LevelScene::Make("Cat", true);
  GameObject* sister = LevelScene::Make("SisterWaves", false);
  GameObject* mother = LevelScene::Make("MotherShouts", false);
  LevelSetting& level = s.Setting(3);
  // The setting is held by reference, so these objects must be in place before the shot starts.
  level.AnimalObject = cat;
  level.SiblingAnimation = sister;
  level.MotherAnimation = mother;
  s.handler->ActivateEndCams();
  s.Run(2.1);
  EXPECT_FALSE(cat->activeSelf());
  EXPECT_TRUE(sister->activeSelf());
  EXPECT_TRUE(mother->activeSelf());
  EXPECT_FLOAT_EQ(s.padPanel->transform().localScale().x, 0);
}

TEST(EndCameras, AStrikeByTheChasingEnemyInTheFirstTwoSecondsCancelsTheShot) {
  PlayingLevel s(4);
  GameObject* doctorEnemy = LevelScene::Make("ChasingDoctor", true);
  auto* enemy = doctorEnemy->AddComponent<EnemyScript>();
  enemy->SetEnabled(false);  // only its Check matters here
  s.handler->ActivateEndCams();
  s.Run(1.5);
  enemy->Check = false;
  // Level 4's panel would be due at 5.2 s, so running to 11.5 s shows that the shot was cancelled
  // and not merely late.
  s.Run(10);
  EXPECT_FALSE(s.endCams[3]->activeSelf());
  EXPECT_TRUE(s.player->activeSelf());
  EXPECT_FALSE(s.CompleteShown());
  EXPECT_EQ(s.Playing("boyScream"), 0);
}

TEST(EndCameras, ASecondThrowDuringTheShotStartsNothingAndTheLevelEndsOnce) {
  PlayingLevel s(2);
  s.handler->ActivateEndCams();
  // Level 2's shot lasts from 2 s to 8.2 s, so the second throw lands inside it.
  s.Run(3);
  s.handler->ActivateEndCams();
  EXPECT_EQ(s.log.Count(LogLevel::Info, "ActivateEndCams: the end cameras are already running"), 1);
  // A second sequence begun at 3 s would end at 11.2 s; running to 15 s leaves time for a
  // duplicate ending to show up in the log.
  s.Run(12);
  EXPECT_TRUE(s.CompleteShown());
  EXPECT_EQ(s.log.CountContaining(LogLevel::Info, "The level has already ended"), 0);
  EXPECT_EQ(s.progress.LevelCompleted, 2);
}

TEST(EndCameras, AThrowAfterTheLevelWasLostShowsNoShotAndNoWin) {
  for (const bool lostFirst : {true, false}) {
    SCOPED_TRACE(lostFirst ? "lost before the throw" : "lost during the lead-in");
    PlayingLevel s(7);
    if (lostFirst) s.ui->OnLevelFailedPannelShow();
    s.handler->ActivateEndCams();
    if (!lostFirst) {
      s.Run(1);
      s.ui->OnLevelFailedPannelShow();
    }
    s.Run(10);
    EXPECT_TRUE(s.FailedShown());
    EXPECT_FALSE(s.CompleteShown());
    EXPECT_FALSE(s.endCams[6]->activeSelf());
    EXPECT_EQ(s.Playing("Fire"), 0);
    EXPECT_EQ(s.progress.LevelCompleted, 0);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  }
}

TEST(EndCameras, TheTimeRunningOutDuringTheShotNeitherOffersTimeNorFreezesTheResult) {
  PlayingLevel s(8);
  // Were the count to go on, it would reach zero about 3 s in, during level 8's shot (2 s to 7.2
  // s).
  s.timer->timeLeft = 3;
  s.handler->ActivateEndCams();
  s.Run(10);
  EXPECT_EQ(s.timesUp, 0);
  EXPECT_TRUE(s.CompleteShown());
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  EXPECT_GT(s.timer->timeLeft, 0) << "the count stopped with the winning throw";
}

TEST(EndCameras, ALevelWithNoEndRigIsReportedAndStillWon) {
  PlayingLevel s(5);
  // Four entries leave indices 0 to 3, while level 5 needs index 4.
  s.handler->EndCams.resize(4);
  s.handler->ActivateEndCams();
  s.Run(8);
  EXPECT_EQ(s.log.Count(LogLevel::Error, "End cameras: level 5 has no end rig: EndCams has 4 entries"), 1);
  EXPECT_TRUE(s.CompleteShown());
}

}  // namespace
}  // namespace tiptoe
