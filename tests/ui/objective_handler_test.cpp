/*
 * Checks how the objective text is shown: whole on the HUD line at once, and letter by letter in
 * the panel's box. Each test builds a HudScene, lets its panel open so that typing begins, and
 * often calls WriteText itself to start a text of known length. Typing advances with the engine's
 * frames, so the tests step time and compare the box's text, the number of typing sounds playing,
 * or the error log.
 */
#include <gtest/gtest.h>

#include "platform/input/input_feed.h"
#include "ui/hud_scene.h"

namespace tiptoe {
namespace {

using ui_test::HudScene;

TEST(ObjectiveHandler, TheHudLineShowsTheWholeObjectiveFromTheFirstFrame) {
  HudScene s(2);
  s.Frame();
  EXPECT_EQ(s.objective->HUDObjective->text, "Find the key");
  EXPECT_EQ(ObjectiveHandler::Instance.Get(), s.objective);
}

TEST(ObjectiveHandler, EachLetterWaitsAFrameAndThenItsPauseInScaledTime) {
  struct Case {
    float letterPause;
    int framesPerLetter;  // of 0.1 s
  };
  // The frame's wait ends in the next frame; the pause, counted from there, ends a frame later at
  // the earliest (so even a pause of 0 costs a frame).
  for (const Case& c : {Case{0, 2}, Case{0.25f, 4}}) {
    // With frames of 0.1 s and a pause of 0.25 s, the frame's wait ends in frame 1 and the pause
    // needs three more, so a letter comes every fourth frame. The first letter shows at once,
    // which leaves four of the five to grow, at frames 4, 8, 12 and 16.
    HudScene s;
    s.Run(0.3);
    s.objective->letterPause = c.letterPause;
    s.objective->WriteText("Abc d");
    EXPECT_EQ(s.objective->_text->text, "A");
    std::vector<int> grewAt;
    for (int frame = 1; frame <= 5 * c.framesPerLetter; ++frame) {
      const std::size_t before = s.objective->_text->text.size();
      s.engine.Step(0.1);
      if (s.objective->_text->text.size() != before) grewAt.push_back(frame);
    }
    EXPECT_EQ(s.objective->_text->text, "Abc d") << c.letterPause;
    const std::vector<int> expected = {c.framesPerLetter, 2 * c.framesPerLetter, 3 * c.framesPerLetter,
                                       4 * c.framesPerLetter};
    EXPECT_EQ(grewAt, expected) << c.letterPause;
  }
}

TEST(ObjectiveHandler, EveryCharacterPlaysTheTypingSoundSpacesIncluded) {
  HudScene s;
  s.Run(0.3);
  s.objective->letterPause = 0;
  // Swapped in after the panel's own typing has begun, so letters typed before this do not count
  // as "key".
  s.clips->typewritterEfect = testing::Clip("key", 10);  // long enough to still play at the end
  s.objective->WriteText("a b");
  s.Run(0.2);
  EXPECT_EQ(s.Playing("key"), 3);
}

TEST(ObjectiveHandler, ClosingThePanelWithoutATouchEndsTheTypingAndItsSound) {
  HudScene s;
  s.clips->typewritterEfect = testing::Clip("key", 10);
  s.Run(0.4);  // the panel is open and typing has begun
  ASSERT_LT(s.objective->_text->text.size(), 14u);
  s.ui->ObjectPannelOKBtnClick();  // as the OK key does: no pointer
  s.Run(1);
  ASSERT_FALSE(s.ui->ObjectivePannel->activeSelf());
  // The clips last 10 s and only about 3.4 s pass in all, so no sound has ended by the second
  // count and a letter typed after closing would raise it.
  const int typed = s.Playing("key");
  s.Run(2);
  EXPECT_EQ(s.Playing("key"), typed) << "no typing sound after the panel closed";
  EXPECT_EQ(s.objective->_text->text, "Take the watch");
}

TEST(ObjectiveHandler, AccentedLettersAreTypedWhole) {
  HudScene s;
  s.Run(0.3);
  s.objective->letterPause = 0;
  // In UTF-8 "é" takes two bytes; typing byte by byte would show half a character first.
  s.objective->WriteText("é!");
  EXPECT_EQ(s.objective->_text->text, "é");
}

TEST(ObjectiveHandler, TypingStopsWithTheGameAndGoesOnAfter) {
  HudScene s;
  s.Run(0.3);
  s.objective->WriteText("Take it");
  // The first letter is already there; the pause before the second runs in scaled time and cannot
  // end at scale 0.
  Time::SetTimeScale(0);
  s.Run(2);
  EXPECT_EQ(s.objective->_text->text, "T");
  Time::SetTimeScale(1);
  s.Run(2);
  EXPECT_EQ(s.objective->_text->text, "Take it");
}

TEST(ObjectiveHandler, AHeldTouchShowsTheWholeObjectiveOnceAndLaterTypingCannotBeSkipped) {
  HudScene s;
  s.Run(0.4);  // the panel is open and typing has begun
  ASSERT_EQ(s.objective->_text->text.size(), 2u);
  InputFeed::SetPointer({5, 5}, true);
  s.Frame();
  EXPECT_EQ(s.objective->_text->text, "Take the watch");
  // The new text meets the touch that is still held and then a fresh one. Neither may complete it,
  // and the short run is not enough to type all 14 characters.
  s.objective->WriteText("Take the watch");
  s.Run(0.5);  // still held
  InputFeed::SetPointer({5, 5}, false);
  s.Frame();
  InputFeed::SetPointer({5, 5}, true);
  s.Frame();
  EXPECT_LT(s.objective->_text->text.size(), 14u) << "the skip happens once per scene";
}

TEST(ObjectiveHandler, ALevelWithoutAnObjectiveShowsNothingAndSaysWhy) {
  // Level 12 lies past the ten written objectives, so the lookup has to be refused and not read
  // beyond the list.
  HudScene s(12);
  s.Run(0.3);
  EXPECT_EQ(s.objective->HUDObjective->text, "");
  EXPECT_TRUE(s.log.Has(LogLevel::Error, "No objective is written for level 12 (ObjectiveDescriptions holds 10)"));
}

TEST(ObjectiveHandler, WithoutOneTheObjectivePanelOpensEmptyAndSaysWhy) {
  HudScene s;
  // Destroyed before the first frame, so the panel finds no handler when it opens. The count of 1
  // also shows that the error is not repeated frame after frame.
  Object::Destroy(s.objective);
  s.Run(0.3);
  EXPECT_TRUE(s.ui->ObjectivePannel->activeSelf());
  EXPECT_EQ(s.log.CountContaining(LogLevel::Error, "the scene has no ObjectiveHandler"), 1);
}

}  // namespace
}  // namespace tiptoe
