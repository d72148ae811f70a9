/*
 * Checks how the UI manager opens and closes the HUD's panels and what each does to the time
 * scale, the HUD canvas, the controls and the sounds. Most tests start play, call the manager or
 * click a button, and look shortly before and shortly after a change is due, which pins down both
 * its order and its duration. Setting the time scale to 0 or a fraction separates what runs in
 * real time from what waits for the game. Time scale is shared by the panels, so several tests
 * also check when it is given back.
 */
#include <gtest/gtest.h>

#include "audio/sound_manager.h"
#include "platform/input/input_feed.h"
#include "testing/ui_test_driver.h"
#include "ui/hud_scene.h"

namespace tiptoe {
namespace {

using ui_test::HudScene;

TEST(UIManagerHud, TheFirstUIManagerStaysTheInstance) {
  HudScene s;
  auto* second = HudScene::Make("Second")->AddComponent<UIManager>();
  EXPECT_EQ(UIManager::Instance.Get(), s.ui);
  EXPECT_NE(second, s.ui);
}

TEST(UIManagerHud, StartUpOpensTheObjectiveAddsTheListenersAndEndsOnTheGameplayMusic) {
  HudScene s;
  // Set before the first frame, when the objective panel asks for the default music; its absence
  // at the end then shows that it was replaced.
  SoundManager::Instance()->SetDefaultBGClip(testing::Clip("MenuMusic", 60));
  s.Frame();
  EXPECT_TRUE(s.ui->ObjectivePannel->activeSelf());
  // Exactly one: a listener added twice would answer a single event twice.
  EXPECT_EQ(s.ui->OnTimesUp.ListenerCount(), 1);
  EXPECT_EQ(s.ui->OnCameraCaught.ListenerCount(), 1);
  EXPECT_EQ(s.ui->OnWatchVideoSuccessfully.ListenerCount(), 1);
  s.Frame();
  // The objective panel asks for the default music first; the gameplay music replaces it.
  EXPECT_EQ(s.Playing("GamePlayClip"), 1);
  EXPECT_EQ(s.Playing("MenuMusic"), 0);
}

TEST(UIManagerHud, TheObjectiveIsWrittenOnlyOnceItsPanelIsOpenEvenAtTimeScaleZero) {
  HudScene s;
  // The panel must open in real time here, since no scaled time passes from the first frame on.
  Time::SetTimeScale(0);
  s.Frame();
  EXPECT_EQ(s.objective->_text->text, "");
  s.Run(0.2);
  EXPECT_EQ(s.objective->_text->text, "");
  EXPECT_LT(HudScene::ScaleOf(HudScene::Box(s.ui->ObjectivePannel.Get())), 1.0f);
  // Only now is the box at full size and the text started. It stays at "T", because the pause
  // before the next letter waits for scaled time.
  s.Run(0.1);
  EXPECT_EQ(HudScene::ScaleOf(HudScene::Box(s.ui->ObjectivePannel.Get())), 1.0f);
  EXPECT_TRUE(s.log.Has(LogLevel::Info, "Textname of object text"));
  // The box text is set whole and then typed again from empty by the objective component.
  EXPECT_EQ(s.objective->_text->text, "T");
}

TEST(UIManagerHud, OkStartsTheLevelAtOnceAndClosesThePanelInScaledTime) {
  HudScene s;
  s.Run(0.3);
  ASSERT_TRUE(ClickButton("HUD/ObjectivePannel/Box/OK"));
  // Checked without running a frame: the level starts in the click itself and does not wait for
  // the panel to close.
  EXPECT_TRUE(s.level->LevelStarted());
  EXPECT_TRUE(s.padPanel->activeSelf());
  EXPECT_EQ(s.Playing("GenericButtonClip"), 1);
  Time::SetTimeScale(0);
  s.Run(1);
  EXPECT_TRUE(s.ui->ObjectivePannel->activeSelf()) << "the close tween waits for the game to run";
  Time::SetTimeScale(1);
  s.Run(0.3);
  EXPECT_FALSE(s.ui->ObjectivePannel->activeSelf());
  EXPECT_EQ(HudScene::ScaleOf(HudScene::Box(s.ui->ObjectivePannel.Get())), 0.0f);
}

TEST(UIManagerHud, TheEndOfTheCutSceneClosesTheObjectiveAndBringsInTheControlsAndTheHud) {
  HudScene s;
  s.Run(0.3);
  // Shrunk by hand so that their return to full size can be seen.
  s.padPanel->transform().SetLocalScale({0, 0, 0});
  s.vUi->transform().SetLocalScale({0, 0, 0});
  s.ui->ActivateCotrols();
  s.Run(0.3);
  EXPECT_FALSE(s.ui->ObjectivePannel->activeSelf());
  EXPECT_GT(HudScene::ScaleOf(s.padPanel), 0.0f);
  s.Run(0.3);
  EXPECT_EQ(HudScene::ScaleOf(s.padPanel), 1.0f);
  EXPECT_EQ(HudScene::ScaleOf(s.vUi), 1.0f);
}

TEST(UIManagerHud, TheHintBulbTurnsYellowThenWhiteEveryPointThreeFiveSecondsAlsoWhilePaused) {
  HudScene s;
  // Looks the sprite up anew at each call; a stored value would not follow the changes.
  auto sprite = [&] { return s.ui->HintButton->GetComponent<Image>()->sprite; };
  s.Frame();
  Time::SetTimeScale(0);
  EXPECT_EQ(sprite(), "Bulb");
  // Stops just short of the 0.35 s change; the next 0.05 s leads to 0.38 s. The two steps of 0.35
  // s after that land 0.03 s past their changes, at 0.73 s and 1.08 s. "Bulb" is only the starting
  // sprite and does not come back.
  s.Run(0.33);
  EXPECT_EQ(sprite(), "Bulb");
  s.Run(0.05);
  EXPECT_EQ(sprite(), "YellowBulb");
  s.Run(0.35);
  EXPECT_EQ(sprite(), "WhiteBulb");
  s.Run(0.35);
  EXPECT_EQ(sprite(), "YellowBulb");
}

TEST(UIManagerHud, TheShortHintShowsAfterTheHudHasGoneAndCloses1Point5SecondsLaterInRealTime) {
  HudScene s;
  s.StartPlaying();
  s.ui->HintButtonOPen();
  // The HUD has to shrink away first, so the hint is still closed at 0.2 s and open at 0.3 s.
  s.Run(0.2);
  EXPECT_FALSE(s.ui->HintPanel->activeSelf());
  s.Run(0.1);
  EXPECT_TRUE(s.ui->HintPanel->activeSelf());
  EXPECT_EQ(HudScene::ScaleOf(s.vUi), 0.0f);
  // The hint's 1.5 s must go on while the game is frozen. The scale is set back before the HUD's
  // return is checked.
  Time::SetTimeScale(0);
  s.Run(1.5);
  EXPECT_FALSE(s.ui->HintPanel->activeSelf());
  Time::SetTimeScale(1);
  s.Run(0.3);
  EXPECT_EQ(HudScene::ScaleOf(s.vUi), 1.0f);
}

TEST(UIManagerHud, TheHintDialogFreezesTheGameOnlyWhenOpenAndItsOkUnfreezesAtOnce) {
  HudScene s;
  s.StartPlaying();
  // The panel's second child, which is to appear only once the box is fully open and to be gone
  // again when the panel has closed.
  GameObject* element = s.ui->HintPanel1->transform().GetChild(1)->gameObject();
  s.ui->OnHintButtonClick();
  s.Run(0.3);
  EXPECT_TRUE(s.ui->HintPanel1->activeSelf());
  EXPECT_EQ(Time::timeScale(), 1.0f) << "the box is still opening";
  EXPECT_FALSE(element->activeSelf());
  // At 0.55 s the box is open. Freezing and showing the element belong to the end of the opening,
  // not to the click.
  s.Run(0.25);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_TRUE(element->activeSelf());

  s.ui->OnHintOkButtonClick();
  // Read before any frame runs, so the game goes on while the panel is still closing.
  EXPECT_EQ(Time::timeScale(), 1.0f);
  s.Run(0.3);
  EXPECT_FALSE(s.ui->HintPanel1->activeSelf());
  EXPECT_FALSE(element->activeSelf());
  s.Run(0.3);
  EXPECT_EQ(HudScene::ScaleOf(s.padPanel), 1.0f);
}

TEST(UIManagerHud, TheTvBoxSwapsItsButtonsOnlyWhenItHasFinishedMoving) {
  HudScene s;
  s.StartPlaying();
  ASSERT_TRUE(ClickButton("HUD/OpenTv"));
  // Both buttons are gone while the box opens, so it cannot be clicked again half way. On closing,
  // the close button stays until the box has shrunk.
  EXPECT_FALSE(s.ui->OpenButton->activeSelf());
  EXPECT_FALSE(s.ui->CloseButton->activeSelf());
  s.Run(0.5);
  EXPECT_EQ(HudScene::ScaleOf(s.ui->TvBox), 1.0f);
  EXPECT_TRUE(s.ui->CloseButton->activeSelf());
  ASSERT_TRUE(ClickButton("HUD/CloseTv"));
  EXPECT_TRUE(s.ui->CloseButton->activeSelf());
  s.Run(0.5);
  EXPECT_EQ(HudScene::ScaleOf(s.ui->TvBox), 0.0f);
  EXPECT_TRUE(s.ui->OpenButton->activeSelf());
  EXPECT_FALSE(s.ui->CloseButton->activeSelf());
}

TEST(UIManagerHud, TheInventoryFreezesOnceOpenAndRestoresTheTimeScaleOnlyWhenClosed) {
  HudScene s;
  s.StartPlaying();
  s.ui->OnInventoryPannelOpen();
  s.Run(0.2);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_TRUE(s.HudCanvasOn());
  s.Run(0.1);
  // This box opens to 0.7 of its size, not to 1. The freeze and the hidden canvas come together
  // with the end of the opening.
  EXPECT_FLOAT_EQ(HudScene::ScaleOf(HudScene::Box(s.ui->InventoryPannel.Get())), 0.7f);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_FALSE(s.HudCanvasOn());

  s.ui->OnInventoryPannelClose();
  // The closing has to run in real time, as the game stays frozen until it is done; the scale, the
  // canvas and the panel change together at its end.
  s.Run(0.2);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  s.Run(0.1);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FALSE(s.ui->InventoryPannel->activeSelf());
  EXPECT_TRUE(s.HudCanvasOn());
}

TEST(UIManagerHud, TheDialogueHidesTheHudWithoutTouchingTheTimeScale) {
  HudScene s;
  s.StartPlaying();
  // A scale that is neither 0 nor 1 would reveal any write to it. The box still opens within 0.3
  // real seconds, which are only 0.09 s of game time.
  Time::SetTimeScale(0.3f);
  s.ui->OpenDialoguePannel();
  EXPECT_FALSE(s.HudCanvasOn());
  s.Run(0.3);
  EXPECT_EQ(HudScene::ScaleOf(HudScene::Box(s.ui->DialoguePannel.Get())), 1.0f);
  s.ui->CloseDialoguePannel();
  EXPECT_TRUE(s.HudCanvasOn());
  s.Run(0.3);
  EXPECT_FALSE(s.ui->DialoguePannel->activeSelf());
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.3f);
}

TEST(UIManagerHud, AJumpScareHidesTheHudFor1Point4SecondsAtAnyTimeScale) {
  // Normal, slowed and frozen play must give the same real duration: still there after 1.35 s,
  // gone 0.1 s later.
  for (float scale : {1.0f, 0.3f, 0.0f}) {
    HudScene s;
    s.StartPlaying();
    Time::SetTimeScale(scale);
    s.ui->ActivateJumpScars();
    s.Frame();
    EXPECT_TRUE(s.ui->JumpScar->activeSelf()) << scale;
    EXPECT_FALSE(s.HudCanvasOn()) << scale;
    EXPECT_EQ(s.Playing("JumpScars"), 1) << scale;
    s.Run(1.35);
    EXPECT_TRUE(s.ui->JumpScar->activeSelf()) << scale;
    s.Run(0.1);
    EXPECT_FALSE(s.ui->JumpScar->activeSelf()) << scale;
    EXPECT_TRUE(s.HudCanvasOn()) << scale;
  }
}

TEST(UIManagerHud, PauseFreezesAfterTheButtonChainWithTheDimmingStoppedPartWay) {
  HudScene s;
  s.StartPlaying();
  s.ui->OnGamePausePannelShow();
  const float pausedAt = Time::unscaledTime();
  EXPECT_TRUE(s.ui->PausePannel->activeSelf());
  EXPECT_TRUE(s.ui->BlackFade->gameObject()->activeSelf());
  EXPECT_EQ(s.ui->BlackFade->color.a, 0.0f);
  EXPECT_TRUE(s.RunUntil([&] { return Time::timeScale() == 0; }, 2));
  // 0.25 s of panel, then three 0.25 s buttons.
  EXPECT_NEAR(Time::unscaledTime() - pausedAt, 1.0f, 0.05f);
  for (GameObject* button : {s.pause->Resume.Get(), s.pause->MainMenu.Get(), s.pause->Restart.Get()})
    EXPECT_EQ(HudScene::ScaleOf(button), 1.0f);
  // Alpha rises from 0 to 1 in 2 s, so the 1 s before the freeze brings it to about 0.5. The
  // freeze then holds it there, as the fade runs in scaled time.
  const float dimmed = s.ui->BlackFade->color.a;
  EXPECT_NEAR(dimmed, 0.5f, 0.05f) << "the 2 s fade in scaled time has run for about 1 s";
  s.Run(1);
  EXPECT_EQ(s.ui->BlackFade->color.a, dimmed);

  s.ui->OnGameResume();
  EXPECT_EQ(Time::timeScale(), 1.0f);
  // Resuming sets the dimming to full and fades from there, not from the 0.5 it had reached.
  EXPECT_EQ(s.ui->BlackFade->color.a, 1.0f);
  // Closing takes about 1 s like opening: the panel is still there at 0.9 s and gone at 1.1 s.
  s.Run(0.9);
  EXPECT_TRUE(s.ui->PausePannel->activeSelf());
  s.Run(0.2);
  EXPECT_FALSE(s.ui->PausePannel->activeSelf());
  EXPECT_EQ(Time::timeScale(), 1.0f);
  // Now 2.1 s after the resume, enough for the 2 s fade back to 0.
  s.Run(1);
  EXPECT_EQ(s.ui->BlackFade->color.a, 0.0f);
  EXPECT_EQ(HudScene::ScaleOf(s.padPanel), 1.0f);
}

TEST(UIManagerHud, ResumingWhileTheButtonsComeInLetsBothChainsRunAndEndsUnfrozen) {
  HudScene s;
  s.StartPlaying();
  s.ui->OnGamePausePannelShow();
  // Part way through the first button: 0.25 s of panel, then 0.15 s of the button's 0.25 s.
  s.Run(0.4);
  s.ui->OnGameResume();
  EXPECT_TRUE(s.RunUntil([&] { return Time::timeScale() == 0; }, 1)) << "the open chain still ends frozen";
  // The open chain freezes the game at about 1 s, the close chain ends at about 1.4 s. Ending
  // later, it has the last word on the time scale, and it must run in real time to get there.
  s.Run(1);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FALSE(s.ui->PausePannel->activeSelf());
}

TEST(UIManagerHud, EscapeOpensThePauseOnlyDuringPlayAndClosesIt) {
  HudScene s;
  // One frame with the key down and one with it up, so each call counts as a separate press.
  auto press = [&](Key key) {
    InputFeed::SetKey(key, true);
    s.Frame();
    InputFeed::SetKey(key, false);
    s.Frame();
  };
  s.Run(0.3);
  press(Key::Escape);
  EXPECT_FALSE(s.ui->PausePannel->activeSelf()) << "not over the objective panel";
  s.ui->ObjectPannelOKBtnClick();
  s.Run(0.3);
  press(Key::Escape);
  EXPECT_TRUE(s.ui->PausePannel->activeSelf());
  // Waits until the opening chain is through, so that the next press closes a fully open panel and
  // no late freeze follows.
  EXPECT_TRUE(s.RunUntil([&] { return Time::timeScale() == 0; }, 2));
  press(Key::Escape);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  // Comes while the panel takes its 1 s to close; the 1.1 s run after it would show a panel that
  // had been opened again.
  press(Key::Escape);
  s.Run(1.1);
  EXPECT_FALSE(s.ui->PausePannel->activeSelf()) << "a press while the panel closes does not reopen it";
}

}  // namespace
}  // namespace tiptoe
