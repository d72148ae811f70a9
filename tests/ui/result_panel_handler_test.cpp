/*
 * Checks the panels that end a level: the failed panel fills its buttons, and the complete panel
 * first counts up score and cash. Both finish by asking for an interstitial, so the time until the
 * fake ad service records a request measures the whole sequence. Touches go in through InputFeed
 * and may skip one count each; the panels' log lines tell which stage was skipped or ran to its
 * end. The last test leads from the result panels to the next scene by keyboard.
 */
#include <gtest/gtest.h>

#include "platform/input/input_feed.h"
#include "ui/level_end_scene.h"

namespace tiptoe {
namespace {

using ui_test::HudScene;
using ui_test::LevelEndScene;

// The time from `start` until the first interstitial request, in real seconds (-1: none in 5 s).
double SecondsUntilInterstitial(LevelEndScene& e, const std::function<void()>& start) {
  e.ads.ready[""] = true;
  start();
  const float from = Time::unscaledTime();
  // The condition is checked as frames run, so the result is exact only to about a frame. The -1
  // lies far outside the tolerances used, so a missing request fails the caller's check.
  if (!e.s.RunUntil([&] { return e.Interstitials() > 0; }, 5)) return -1;
  return Time::unscaledTime() - from;
}

// The UI manager opens the panel before it starts the appearance.
void Show(ResultPanelHandler& panel) {
  panel.gameObject()->SetActive(true);
  panel.StartScoreAppearance();
}

// Runs one frame, so the panel sees the change of state. The pointer keeps that state afterwards:
// a new touch needs a release, with its own frame, in between.
void Press(HudScene& s, bool held) {
  InputFeed::SetPointer({10, 10}, held);
  s.Frame();
}

TEST(ResultPanels, TheFailedPanelFillsItsTwoButtonsThenAsksForAnInterstitial) {
  LevelEndScene e;
  e.s.Frame();
  const double seconds = SecondsUntilInterstitial(e, [&] { Show(*e.s.failed); });
  // The same 0.2 + 0.25 s that the complete panel takes for its first two buttons.
  EXPECT_NEAR(seconds, 0.45, 0.03);
  EXPECT_EQ(HudScene::Fill(e.s.failed->MainMenuBtn), 1.0f);
  EXPECT_EQ(HudScene::Fill(e.s.failed->RestartBtn), 1.0f);
  EXPECT_TRUE(e.s.log.Has(LogLevel::Info, "Level Fail Panel Ma"));
  EXPECT_TRUE(e.s.log.Has(LogLevel::Info, "Button ka Function Ma"));
  // Long enough for a second request to show up if the sequence ran twice.
  e.s.Run(2);
  EXPECT_EQ(e.Interstitials(), 1);
}

TEST(ResultPanels, TheCompletePanelCountsUpThenFillsThreeButtonsAndAsksOnce) {
  LevelEndScene e(4);
  HudScene& s = e.s;
  s.Frame();
  s.complete->SetEarnings(12, 3);
  // 0.3 wait, 0.3 score label, 12 × 0.05 count, 0.3 cash label, 3 × 0.05 count, then 0.2 + 0.25 + 0.3.
  const double seconds = SecondsUntilInterstitial(e, [&] { Show(*s.complete); });
  // The terms add up to 2.4 s. The counts take 0.05 s a step, so 12 points give 0.6 s and 3 cash
  // give 0.15 s.
  EXPECT_NEAR(seconds, 0.3 + 0.3 + 0.6 + 0.3 + 0.15 + 0.75, 0.1);
  EXPECT_EQ(s.complete->ScoreText->text, "12");
  EXPECT_EQ(s.complete->CashText->text, "3");
  EXPECT_EQ(HudScene::Fill(s.complete->NextLevelBtn), 1.0f);
  EXPECT_TRUE(s.log.Has(LogLevel::Info, "Buttons Appeared "));
  // Despite its wording the line belongs to a count that ran to its end: where both counts are
  // skipped part way, the log holds none.
  EXPECT_EQ(s.log.Count(LogLevel::Info, "Times Loop Begun....... 12"), 1);
  EXPECT_EQ(s.log.Count(LogLevel::Info, "Times Loop Begun....... 3"), 1);
  s.Run(2);
  EXPECT_EQ(e.Interstitials(), 1);
}

TEST(ResultPanels, OnTheLastLevelTheNextButtonIsNotOfferedAndTheAdFollowsTheRestartButton) {
  LevelEndScene e(10);
  HudScene& s = e.s;
  s.Frame();
  const double seconds = SecondsUntilInterstitial(e, [&] { Show(*s.complete); });
  // No earnings are set, so each count takes its single step of 0.05 s, and the third button's 0.3
  // s is missing: 1.45 s in all.
  EXPECT_NEAR(seconds, 0.3 + 0.3 + 0.05 + 0.3 + 0.05 + 0.45, 0.1);
  EXPECT_EQ(HudScene::Fill(s.complete->NextLevelBtn), 0.0f);
  EXPECT_FALSE(s.complete->NextLevelBtn->GetComponent<Button>()->interactable);
  EXPECT_FALSE(s.log.Has(LogLevel::Info, "Buttons Appeared "));
}

TEST(ResultPanels, ACountOfNothingStillRunsOneStepAndShowsZero) {
  LevelEndScene e;
  HudScene& s = e.s;
  s.Frame();
  // A marker the count cannot produce, so the change to "0" proves that a step was run.
  s.complete->ScoreText->SetText("?");
  Show(*s.complete);
  // The wait and the label end at 0.6 s and the first step would end at 0.65 s, so 0.62 s falls
  // between them.
  s.Run(0.62);
  EXPECT_EQ(s.complete->ScoreText->text, "?") << "the label is still coming in";
  EXPECT_TRUE(s.RunUntil([&] { return s.complete->ScoreText->text == "0"; }, 0.1));
}

TEST(ResultPanels, OneTouchSkipsOneStageAndTheButtonsComeOnce) {
  LevelEndScene e;
  HudScene& s = e.s;
  e.ads.ready[""] = true;
  s.Frame();
  // Counts of 10 s and 7.5 s, long enough that neither can end by itself before its touch.
  s.complete->SetEarnings(200, 150);
  Show(*s.complete);
  // The count starts at 0.6 s, so it has run for only 0.2 s, about 4 of the 200 steps.
  s.Run(0.8);
  ASSERT_NE(s.complete->ScoreText->text, "200") << "the score count is running";
  Press(s, true);
  EXPECT_EQ(s.complete->ScoreText->text, "200");
  EXPECT_EQ(HudScene::ScaleOf(s.complete->ScoreText->gameObject()), 1.0f) << "shown whole, not mid-pulse";
  EXPECT_TRUE(s.log.Has(LogLevel::Info, "Touch 1"));
  EXPECT_FALSE(s.log.Has(LogLevel::Info, "Touch 2")) << "one touch, one stage";
  // In this second the cash label comes in (0.3 s) and its count starts, which gives the next
  // touch something to skip.
  s.Run(1);  // the finger stays down: still the same touch
  EXPECT_FALSE(s.log.Has(LogLevel::Info, "Touch 2"));
  EXPECT_NE(s.complete->CashText->text, "150");
  Press(s, false);
  Press(s, true);
  EXPECT_EQ(s.complete->CashText->text, "150");
  EXPECT_TRUE(s.log.Has(LogLevel::Info, "Touch 2"));
  Press(s, false);
  // Outlasts the 9.8 s the cancelled score count still had to go, so a count left running would
  // show up as a wrong text, a log line or a second ad.
  s.Run(10);
  EXPECT_EQ(e.Interstitials(), 1);
  EXPECT_EQ(s.complete->CashText->text, "150") << "the cancelled count never shows again";
  EXPECT_EQ(s.log.CountContaining(LogLevel::Info, "Times Loop Begun"), 0);
}

TEST(ResultPanels, SkippingCashBeforeItsCountBeginsCancelsTheCountToo) {
  LevelEndScene e;
  HudScene& s = e.s;
  e.ads.ready[""] = true;
  s.Frame();
  s.complete->SetEarnings(40, 40);
  Show(*s.complete);
  s.Run(0.7);
  // The first touch ends the score and starts the cash stage; the second comes two frames later,
  // well within the label's 0.3 s.
  Press(s, true);
  Press(s, false);
  Press(s, true);  // the cash label is still scaling in
  Press(s, false);
  EXPECT_TRUE(s.log.Has(LogLevel::Info, "Touch 2"));
  s.Run(5);
  EXPECT_EQ(e.Interstitials(), 1);
  // The skip has to finish the label as well; one left part way would stay smaller than 1.
  EXPECT_EQ(HudScene::ScaleOf(s.complete->Cash), 1.0f);
  EXPECT_EQ(HudScene::ScaleOf(s.complete->CashText->gameObject()), 1.0f) << "its count never ran";
}

// A stage that finished by itself is over: a later touch must not run it (or the buttons) again.
TEST(ResultPanels, ATouchAfterAStageEndedByItselfSkipsNothing) {
  struct Case {
    const char* name;
    int score, cash;
    bool skipScore;     // one touch while the score counts
    double touchAfter;  // seconds from the start (or from the skip) to the later touch
  } cases[] = {
      // The score count ends at 0.8 s; the touch comes while the cash label scales in.
      {"score ended", 4, 40, false, 0.95},
      // The skip starts the cash stage (0.3 s label, 0.1 s count); the touch comes as the buttons fill.
      {"cash ended", 200, 2, true, 0.5},
  };
  // The touch during the cash label skips nothing here, although the same moment does skip the
  // cash when the score was ended by a touch. The second case touches 0.5 s after the skip, when
  // the cash stage's 0.4 s are over.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LevelEndScene e;
    HudScene& s = e.s;
    e.ads.ready[""] = true;
    s.Frame();
    s.complete->SetEarnings(c.score, c.cash);
    Show(*s.complete);
    if (c.skipScore) {
      s.Run(0.8);
      Press(s, true);
      Press(s, false);
      ASSERT_TRUE(s.log.Has(LogLevel::Info, "Touch 1"));
    }
    s.Run(c.touchAfter);
    Press(s, true);
    Press(s, false);
    EXPECT_EQ(s.log.Count(LogLevel::Info, "Touch 1"), c.skipScore ? 1 : 0);
    EXPECT_FALSE(s.log.Has(LogLevel::Info, "Touch 2"));
    s.Run(5);
    EXPECT_EQ(e.Interstitials(), 1);
    EXPECT_EQ(s.log.Count(LogLevel::Info, "Buttons Appeared "), 1);
  }
}

TEST(ResultPanels, ATouchWhileNoCountRunsDoesNothing) {
  LevelEndScene e;
  HudScene& s = e.s;
  s.Frame();
  Press(s, true);
  Press(s, false);
  // The failed panel has no count-up, so a touch held through its whole sequence finds nothing to
  // skip.
  Show(*s.failed);
  Press(s, true);
  s.Run(1);
  EXPECT_FALSE(s.log.Has(LogLevel::Info, "Touch 1"));
  EXPECT_FALSE(s.log.Has(LogLevel::Info, "Touch 2"));
}

TEST(ResultPanels, ResetPutsTheCountUpBackToItsStart) {
  LevelEndScene e;
  HudScene& s = e.s;
  s.Frame();
  s.complete->SetEarnings(2, 2);
  Show(*s.complete);
  // With counts of two steps each the sequence takes about 1.85 s, so it is complete before the
  // reset.
  s.Run(3);
  s.complete->ResetPositions();
  s.Run(0.05);
  for (GameObject* element : {s.complete->Score.Get(), s.complete->Cash.Get(), s.complete->ScoreText->gameObject(),
                              s.complete->CashText->gameObject(), s.complete->StatsPannel.Get()})
    EXPECT_EQ(HudScene::ScaleOf(element), 0.0f) << element->name();
  EXPECT_EQ(s.complete->tempScoreValue(), 0);
  EXPECT_EQ(s.complete->tempCashValue(), 0);
}

TEST(ResultPanels, EnterAndEscapePressThePanelsButtons) {
  struct Case {
    int level;
    bool won;
    Key key;
    const char* scene;
    int selectedAfter;
  };
  // Enter after a win goes on to the next level (4 to 5), except on the last one, where it replays
  // level 10. After a loss it replays the same level. Escape leads to the menu and keeps the
  // selection.
  for (const Case& c : {Case{4, true, Key::Enter, "GamePlay", 5}, Case{10, true, Key::Enter, "GamePlay", 10},
                        Case{4, false, Key::Enter, "GamePlay", 4}, Case{4, true, Key::Escape, "MainMenu", 4},
                        Case{4, false, Key::Escape, "MainMenu", 4}}) {
    LevelEndScene e(c.level);
    HudScene& s = e.s;
    s.StartPlaying();
    const std::string playing = e.ActiveScene();
    InputFeed::SetKey(c.key, true);
    s.Frame();
    // Released here so that the press after the panel opens counts as a new one.
    InputFeed::SetKey(c.key, false);
    EXPECT_EQ(e.ActiveScene(), playing) << "the keys wait for a result panel";
    c.won ? s.ui->OnLevelCompletePannelShow() : s.ui->OnLevelFailedPannelShow();
    // Shorter than the 0.45 s the quickest panel needs for its buttons, so the keys work before
    // the buttons have filled.
    s.Run(0.3);
    InputFeed::SetKey(c.key, true);
    s.Frame();
    InputFeed::SetKey(c.key, false);
    EXPECT_EQ(e.ActiveScene(), c.scene) << c.level;
    EXPECT_EQ(GameManager::Instance->SelectedLevel, c.selectedAfter) << c.level;
  }
}

}  // namespace
}  // namespace tiptoe
