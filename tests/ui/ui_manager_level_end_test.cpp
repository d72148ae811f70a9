/*
 * Plays levels to their end in a simulated scene and checks what a win, a loss, a time's-up offer,
 * a camera catch and the buttons afterwards do to the panels, score, saved data and time scale. A
 * typical test builds a fresh scene, sets the score or clock fields, calls StartPlaying, triggers
 * an ending on UIManager and then advances time with Run. Run counts real seconds, so the time
 * scale in force decides how much game time passes. That is how the tests tell scaled animations
 * from real-time ones. Timer values are set just before the ending, so no frame can take time off
 * them first.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "audio/sound_manager.h"
#include "platform/storage/prefs.h"
#include "testing/ui_test_driver.h"
#include "ui/level_end_scene.h"

namespace tiptoe {
namespace {

using ::testing::ElementsAre;
using ui_test::HudScene;
using ui_test::LevelEndScene;

TEST(UIManagerLevelEnd, TheLevelsFirstFrameTakesTheMenusBannerAway) {
  LevelEndScene e;
  e.monetization->showBannerAd();
  // Proves the banner was really up, since otherwise the check after the frame would pass without
  // anything being removed.
  ASSERT_TRUE(e.monetization->bannerAd);
  e.s.Frame();
  EXPECT_FALSE(e.monetization->bannerAd);
}

TEST(UIManagerLevelEnd, CompletingTheLevelClearsTheStageAndOpensThePanelInScaledTime) {
  LevelEndScene e;
  HudScene& s = e.s;
  s.StartPlaying();
  SoundManager::Instance()->PlayEffect(s.clips->JumpScars);
  s.Frame();
  s.ui->OnLevelCompletePannelShow();
  // Freezing game time right after the call separates the two kinds of work: clearing the stage
  // must still happen during the next real second, while the panel's opening must not advance.
  Time::SetTimeScale(0);
  EXPECT_FALSE(s.playerCanvas->GetComponent<Canvas>()->enabled());
  EXPECT_FALSE(s.padPanel->activeSelf());
  EXPECT_TRUE(s.ui->LevelCompletePannel->activeSelf());
  EXPECT_FALSE(s.levelCamera->activeSelf()) << "only level 1 shows the level camera";
  s.Run(1);
  EXPECT_EQ(s.Playing("JumpScars"), 0) << "the effects are cut";
  EXPECT_FALSE(s.level->Player) << "destroyed";
  EXPECT_FALSE(s.level->Doctor);
  EXPECT_TRUE(s.level->Dog);
  EXPECT_EQ(HudScene::ScaleOf(HudScene::Box(s.ui->LevelCompletePannel.Get())), 0.0f) << "the panel waits for the game";
  EXPECT_FALSE(s.log.Has(LogLevel::Info, "LEVEL COMPLETE"));
  Time::SetTimeScale(1);
  // With the scale back at 1, 0.26 seconds is enough for the HUD to shrink to zero and the panel
  // to reach full size, and the completion line is logged only by then.
  s.Run(0.26);
  EXPECT_EQ(HudScene::ScaleOf(s.vUi), 0.0f);
  EXPECT_EQ(HudScene::ScaleOf(HudScene::Box(s.ui->LevelCompletePannel.Get())), 1.0f);
  EXPECT_TRUE(s.log.Has(LogLevel::Info, "LEVEL COMPLETE"));
  EXPECT_TRUE(s.timer->LevelCompleteOrFailed);
}

TEST(UIManagerLevelEnd, OnlyLevelOneShowsTheLevelCameraWhenWonButEveryLevelWhenLost) {
  for (int level : {1, 2, 7}) {
    for (bool won : {true, false}) {
      LevelEndScene e(level);
      e.s.StartPlaying();
      won ? e.s.ui->OnLevelCompletePannelShow() : e.s.ui->OnLevelFailedPannelShow();
      // A win on level 1 expects the camera on, a win on 2 or 7 expects it off, and a loss expects
      // it on for each of the three.
      EXPECT_EQ(e.s.levelCamera->activeSelf(), !won || level == 1) << level << (won ? " won" : " lost");
    }
  }
}

TEST(UIManagerLevelEnd, AWinRaisesLevelCompletedOnlyUpwardsThenSendsTheTotalAndSavesTheRecord) {
  struct Case {
    int level, completedBefore, completedAfter;
  };
  // Replaying level 3 or 7 with 7 already completed leaves the record at 7, and only finishing 8
  // raises it.
  for (const Case& c : {Case{3, 7, 7}, Case{7, 7, 7}, Case{8, 7, 8}}) {
    LevelEndScene e(c.level);
    HudScene& s = e.s;
    s.data.LevelCompleted = c.completedBefore;
    s.data.TotalScores = 500;
    s.StartPlaying();
    s.timer->timeLeft = 40;
    s.ui->OnLevelCompletePannelShow();
    s.Run(0.3);
    EXPECT_EQ(s.data.LevelCompleted, c.completedAfter) << c.level;
    // With no steals, the 40 seconds left are worth 80 points, so the total sent is 580 and
    // already includes the bonus.
    EXPECT_THAT(e.ScoreStatistics(), ElementsAre(500 + 80)) << c.level;
    EXPECT_EQ(e.userDataWrites, 1) << c.level;
    // Looks at the stored text as well as the object in memory, so a win that updated the data
    // without writing it would fail here.
    EXPECT_NE(Prefs::GetString("GameData").find("\"LevelCompleted\":" + std::to_string(c.completedAfter)),
              std::string::npos)
        << Prefs::GetString("GameData");
  }
}

TEST(UIManagerLevelEnd, FailingResetsTheTimeScaleOpensInRealTimeSendsTheTotalAndSavesNothing) {
  LevelEndScene e;
  HudScene& s = e.s;
  s.data.LevelCompleted = 2;
  s.data.TotalScores = 120;
  s.StartPlaying();
  // Starts from a slowed game so that the reset to 1 made inside the failing call is visible.
  Time::SetTimeScale(0.3f);
  s.ui->OnLevelFailedPannelShow();
  EXPECT_EQ(Time::timeScale(), 1.0f);
  s.Frame();
  EXPECT_FALSE(s.level->Player);
  EXPECT_FALSE(s.level->Doctor);
  // Unlike a win, which keeps the dog, a loss removes it together with the player and the doctor.
  EXPECT_FALSE(s.level->Dog);
  // Stops game time after the call has reset it; the panel can now reach full size only if its
  // opening runs on real time.
  Time::SetTimeScale(0);
  s.Run(0.26);
  EXPECT_EQ(HudScene::ScaleOf(HudScene::Box(s.ui->LevelFailedPannel.Get())), 1.0f);
  EXPECT_TRUE(s.log.Has(LogLevel::Info, "LEVEL Failed"));
  EXPECT_TRUE(s.timer->LevelCompleteOrFailed);
  EXPECT_THAT(e.ScoreStatistics(), ElementsAre(120));
  EXPECT_EQ(e.userDataWrites, 0);
  EXPECT_FALSE(Prefs::HasKey("GameData"));
  EXPECT_EQ(s.data.LevelCompleted, 2);
}

TEST(UIManagerLevelEnd, ALevelEndsOnceWhicheverEndingComesSecond) {
  using Ending = void (UIManager::*)();
  const std::pair<Ending, const char*> endings[] = {{&UIManager::OnLevelCompletePannelShow, "OnLevelCompletePannelShow"},
                                                    {&UIManager::OnLevelFailedPannelShow, "OnLevelFailedPannelShow"}};
  // Tries the four ordered pairs, including the same ending twice. The first call decides which
  // panel stays up, and the second may only log that it was ignored.
  for (const auto& [first, firstName] : endings) {
    for (const auto& [second, secondName] : endings) {
      LevelEndScene e;
      HudScene& s = e.s;
      s.StartPlaying();
      EXPECT_FALSE(s.ui->LevelEnded());
      (s.ui->*first)();
      EXPECT_TRUE(s.ui->LevelEnded());
      // The second ending arrives shortly after the first, and the log is cleared in between so
      // that the counts below cover only the late calls.
      s.Run(0.1);
      s.log.Clear();
      (s.ui->*second)();
      s.ui->OnTimesUp.Invoke();
      s.Run(2);
      const bool won = first == &UIManager::OnLevelCompletePannelShow;
      EXPECT_EQ(s.ui->LevelCompletePannel->activeSelf(), won) << firstName << " then " << secondName;
      EXPECT_EQ(s.ui->LevelFailedPannel->activeSelf(), !won) << firstName << " then " << secondName;
      EXPECT_FALSE(s.ui->WatchVideoPannel->activeSelf());
      // Two further seconds have passed, so a second sending of the total would have shown up as
      // another entry.
      EXPECT_EQ(e.ScoreStatistics().size(), 1u);
      EXPECT_EQ(s.log.Count(LogLevel::Info, std::string("The level has already ended; ") + secondName + " does nothing"),
                1);
      EXPECT_EQ(s.log.CountContaining(LogLevel::Info, "the time's-up offer is not shown"), 1);
    }
  }
}

TEST(UIManagerLevelEnd, AWinAddsTheStealsAndTheTimeBonusAndTheWholeSecondsAsCash) {
  struct Case {
    float timeLeft;
    // The score is 10 per steal plus the time bonus. 12.25 seconds doubles to 24.5 and rounds to
    // 24; 12.75 doubles to 25.5 and rounds to 26, which one steal lifts to 36. Both pay 12 cash,
    // because the fraction is dropped.
    int steals, score, cash;
  };
  // Twice the seconds left, rounded half to even; cash is the whole seconds left.
  for (const Case& c : {Case{40, 3, 110, 40}, Case{12.25f, 0, 24, 12}, Case{12.75f, 1, 36, 12}, Case{0, 2, 20, 0}}) {
    LevelEndScene e;
    HudScene& s = e.s;
    s.data.TotalScores = 1000;
    s.data.Cash = 7;
    s.StartPlaying();
    for (int i = 0; i < c.steals; ++i) s.ui->AddScore();
    s.timer->timeLeft = c.timeLeft;
    s.ui->OnLevelCompletePannelShow();
    // Total and cash are checked before any time runs, so the ending call itself must add them
    // rather than the panel's animation.
    EXPECT_EQ(s.data.TotalScores, 1000 + c.score) << c.timeLeft;
    EXPECT_EQ(s.data.Cash, 7 + c.cash) << c.timeLeft;
    s.Run(0.3);
    EXPECT_EQ(s.complete->tempScoreValue(), c.score) << "the panel counts what this level earned";
    EXPECT_EQ(s.complete->tempCashValue(), c.cash);
    EXPECT_THAT(e.ScoreStatistics(), ElementsAre(1000 + c.score));
  }
}

TEST(UIManagerLevelEnd, ALostLevelKeepsItsStealsInTheTotalItSendsButGetsNoBonus) {
  LevelEndScene e;
  e.s.data.TotalScores = 50;
  e.s.StartPlaying();
  e.s.ui->AddScore();
  e.s.timer->timeLeft = 30;
  e.s.ui->OnLevelFailedPannelShow();
  e.s.Run(0.3);
  // 50 plus one steal's 10 gives 60. A time bonus for the 30 seconds left would have made it 120.
  EXPECT_THAT(e.ScoreStatistics(), ElementsAre(60));
  EXPECT_EQ(e.s.data.Cash, 0);
}

TEST(UIManagerLevelEnd, TimesUpOffersMoreTimeAndFreezesOnceTheOfferIsOpen) {
  LevelEndScene e;
  HudScene& s = e.s;
  s.StartPlaying();
  s.ui->OnTimesUp.Invoke();
  EXPECT_TRUE(s.ui->WatchVideoPannel->activeSelf());
  s.Run(0.3);
  // At 0.3 seconds the pad has shrunk away but the game still runs; the freeze comes between here
  // and 0.4 seconds.
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_EQ(HudScene::ScaleOf(s.padPanel), 0.0f);
  s.Run(0.1);
  EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST(UIManagerLevelEnd, DecliningTheOfferFailsTheLevelAndLeavesTheGameRunning) {
  LevelEndScene e;
  HudScene& s = e.s;
  s.StartPlaying();
  s.ui->OnTimesUp.Invoke();
  s.Run(0.4);
  ASSERT_EQ(Time::timeScale(), 0.0f);
  ASSERT_TRUE(ClickButton("HUD/WatchVideoPannel/Box/NoThanks"));
  // Game time is stopped at this point, so a closing animation on scaled time would never finish
  // and the failed panel would never appear.
  EXPECT_TRUE(s.RunUntil([&] { return s.ui->LevelFailedPannel->activeSelf(); }, 0.3)) << "closes in real time";
  EXPECT_FALSE(s.ui->WatchVideoPannel->activeSelf());
  EXPECT_EQ(Time::timeScale(), 1.0f);
  s.Run(0.3);
  EXPECT_TRUE(s.log.Has(LogLevel::Info, "LEVEL Failed"));
}

TEST(UIManagerLevelEnd, AWatchedVideoGivesExactly100SecondsAndTheCountGoesOn) {
  LevelEndScene e;
  HudScene& s = e.s;
  // Makes the ad available before the Watch button is clicked.
  e.ads.ready["rewardedVideo"] = true;
  s.StartPlaying();
  s.timer->timeLeft = 0;
  s.timer->clock = true;
  s.ui->OnTimesUp.Invoke();
  s.Run(0.4);
  ASSERT_TRUE(ClickButton("HUD/WatchVideoPannel/Box/Watch"));
  EXPECT_THAT(e.ads.shown, ElementsAre("rewardedVideo"));
  EXPECT_TRUE(s.ui->WatchVideoPannel->activeSelf()) << "nothing happens before the video has ended";
  // Calling the stored callback stands for the end of the video; until then the offer stays open
  // and no time is granted.
  e.ads.pending(ShowResult::Finished);
  EXPECT_FALSE(s.ui->WatchVideoPannel->activeSelf());
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_EQ(s.timer->timeLeft, 100.0f);
  s.Run(0.1);
  // A tenth of a second has gone from the 100, leaving just under that, and the clock shows whole
  // seconds: 99 is 01:39.
  EXPECT_EQ(s.timer->text->text, "01:39");
  s.Run(0.3);
  EXPECT_EQ(HudScene::ScaleOf(s.padPanel), 1.0f);
}

TEST(UIManagerLevelEnd, ASkippedVideoLeavesTheOfferOpenAndTheLevelStandingStill) {
  LevelEndScene e;
  e.ads.ready["rewardedVideo"] = true;
  e.s.StartPlaying();
  e.s.ui->OnTimesUp.Invoke();
  e.s.Run(0.4);
  ASSERT_TRUE(ClickButton("HUD/WatchVideoPannel/Box/Watch"));
  e.ads.pending(ShowResult::Skipped);
  // Half a second is longer than the 0.3 a declined offer gets to close, so a wrongly started
  // closing would be noticed.
  e.s.Run(0.5);
  EXPECT_TRUE(e.s.ui->WatchVideoPannel->activeSelf());
  EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST(UIManagerLevelEnd, ARewardWithNoLevelLeftIsDroppedWithOneLine) {
  LevelEndScene e;
  e.s.Frame();
  Object::Destroy(e.s.ui->gameObject());
  // Lets the destruction take effect before the reward is paid.
  e.s.Frame();
  e.s.log.Clear();
  EXPECT_FALSE(UIManager::PayWatchVideoReward());
  EXPECT_EQ(e.s.log.Lines().size(), 1u);
  // The ad side's completion ends in the same dropped reward, adding one more line instead of
  // failing on the absent manager.
  e.monetization->RewardedVideoComplete();
  EXPECT_EQ(e.s.log.Lines().size(), 2u);
}

TEST(UIManagerLevelEnd, ARewardAfterTheLevelEndedGivesNoTime) {
  LevelEndScene e;
  e.s.StartPlaying();
  e.s.ui->OnLevelFailedPannelShow();
  e.s.timer->timeLeft = 0;
  // True means a UIManager was there to receive the reward, not that time was added; with none
  // left the same call returns false.
  EXPECT_TRUE(UIManager::PayWatchVideoReward());
  EXPECT_EQ(e.s.timer->timeLeft, 0.0f);
  EXPECT_TRUE(e.s.log.Has(LogLevel::Info, "The level has already ended; the video's extra time is not given"));
}

TEST(UIManagerLevelEnd, AnOfferPanelWithoutItsHandlerGetsOneSoTheOfferCanStillBeDeclined) {
  Engine engine;
  LogCapture log;
  GameObject* offer = HudScene::Make("Offer", nullptr, false);
  // Created inactive so that the manager wakes only after its panel field is filled, which is when
  // the missing handler is noticed and added.
  GameObject* managers = HudScene::Make("Managers", nullptr, false);
  managers->AddComponent<UIManager>()->WatchVideoPannel = offer;
  managers->SetActive(true);  // scene loading wakes objects once their fields are set
  auto* handler = offer->GetComponent<WatchVideoHandler>();
  ASSERT_NE(handler, nullptr);
  EXPECT_EQ(handler->WatchVideoPannel.Get(), offer);
  EXPECT_EQ(log.CountContaining(LogLevel::Warning, "'Offer' has no WatchVideoHandler"), 1);
}

TEST(UIManagerLevelEnd, BeingCaughtOnCameraShowsThePictureThenFails1Point5ScaledSecondsLater) {
  LevelEndScene e;
  HudScene& s = e.s;
  s.StartPlaying();
  Time::SetTimeScale(0.5f);
  s.ui->OnCameraCaught.Invoke();
  EXPECT_TRUE(s.ui->CameraImg->activeSelf());
  // At half speed 1.5 game seconds take 3 real ones: 2.9 gives 1.45 and is too early, while 3.1 in
  // total gives 1.55 and has passed the delay.
  s.Run(2.9);
  EXPECT_FALSE(s.ui->LevelEnded());
  s.Run(0.2);
  EXPECT_TRUE(s.ui->LevelEnded());
  EXPECT_TRUE(s.ui->LevelFailedPannel->activeSelf());
}

TEST(UIManagerLevelEnd, NextLevelMovesOneUpNeverPastTheLastLevelAndRunsAtFullSpeed) {
  struct Case {
    int selected, completedBefore, next, completedAfter;
  };
  // Moving on from level 4 with 3 completed raises the record to 4, while from level 3 with 7
  // completed it stays at 7. Level 10 is the last, so it leads to itself.
  for (const Case& c : {Case{3, 7, 4, 7}, Case{4, 3, 5, 4}, Case{9, 9, 10, 9}, Case{10, 10, 10, 10}}) {
    LevelEndScene e(c.selected);
    e.s.data.LevelCompleted = c.completedBefore;
    e.s.Frame();
    Time::SetTimeScale(0.3f);
    e.s.ui->OnNextLevel();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(e.s.log.Has(LogLevel::Info, "Selected level" + std::to_string(c.selected + 1)));
    EXPECT_EQ(e.s.log.CountContaining(LogLevel::Info, "Game data is {"), 1);
    e.s.Frame();
    EXPECT_EQ(e.ActiveScene(), "GamePlay");
    EXPECT_EQ(GameManager::Instance->SelectedLevel, c.next) << c.selected;
    EXPECT_EQ(e.s.data.LevelCompleted, c.completedAfter) << c.selected;
  }
}

TEST(UIManagerLevelEnd, TheReloadedLevelsUIManagerIsTheInstanceAndEndsItsLevelAfresh) {
  LevelEndScene e;
  UIManager* reloaded = nullptr;
  // Gives the GamePlay scene a loader that builds a new manager; it has to be registered before
  // the restart asks for that scene.
  e.s.engine.scenes().Register("GamePlay", [&] { reloaded = HudScene::Make("Managers")->AddComponent<UIManager>(); });
  e.s.StartPlaying();
  e.s.ui->OnLevelFailedPannelShow();
  e.s.ui->OnRestartLevel();
  e.s.Frame();
  ASSERT_NE(reloaded, nullptr);
  EXPECT_EQ(UIManager::Instance.Get(), reloaded);
  // The ended state belongs to each manager, so the old level's failure must not block the ending
  // of the new one.
  EXPECT_FALSE(reloaded->LevelEnded());
}

TEST(UIManagerLevelEnd, RestartAndMainMenuLoadTheirSceneAtFullSpeed) {
  for (const char* button : {"Restart", "MainMenu"}) {
    LevelEndScene e(5);
    HudScene& s = e.s;
    s.StartPlaying();
    s.ui->OnLevelFailedPannelShow();
    s.Run(0.3);
    // Slows the game again after the loss has reset it, so the full speed found next can only come
    // from the button.
    Time::SetTimeScale(0.3f);
    ASSERT_TRUE(ClickButton(std::string("HUD/LevelFailedPannel/Box/") + button));
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(e.ActiveScene(), std::string(button) == "Restart" ? "GamePlay" : "MainMenu");
    // Neither button may change the chosen level.
    EXPECT_EQ(GameManager::Instance->SelectedLevel, 5);
  }
}

}  // namespace
}  // namespace tiptoe
