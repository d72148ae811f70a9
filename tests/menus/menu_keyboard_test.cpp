// Playing the menus from the keyboard: arrows and Tab choose, Enter presses, Escape goes back.

#include <gtest/gtest.h>

#include "core/game_data.h"
#include "core/game_manager.h"
#include "core/scene_names.h"
#include "core/storage_keys.h"
#include "menu_fixture.h"
#include "menus/menu_keyboard.h"
#include "platform/input/input_feed.h"
#include "platform/objects/object.h"
#include "platform/ui/selectable.h"

namespace tiptoe {
namespace {

// Drives the menus through key input and checks which control is chosen, what Enter sets off and
// where Escape leads. Press feeds a key to the engine, and Chosen asks the scene's MenuKeyboard
// for the name of the current control, giving an empty string when there is none. A player name is
// stored before the menu opens unless the name panel itself is being tested, since that panel
// would take over the keys.
class MenuKeys : public testing::MenuScenes {
 protected:
  // Runs one frame with the key down and one with it up, so the same key can be pressed again next
  // time. Shift goes down before the key, so both are held in the same frame.
  void Press(Key key, bool shift = false) {
    if (shift) InputFeed::SetKey(Key::LeftShift, true);
    InputFeed::SetKey(key, true);
    engine.Step(kUiTestFrame);
    InputFeed::SetKey(key, false);
    if (shift) InputFeed::SetKey(Key::LeftShift, false);
    engine.Step(kUiTestFrame);
  }
  std::string Chosen() {
    auto* keys = Object::FindObjectOfType<MenuKeyboard>();
    Selectable* s = keys ? keys->current() : nullptr;
    return s ? s->gameObject()->name() : "";
  }
};

TEST_F(MenuKeys, ArrowsAndTabWalkTheOpenLevelButtonsAndEnterPlays) {
  Prefs::SetString(StorageKeys::PlayerName, "Sam");
  Open(SceneNames::MainMenu);
  Run(1.0);  // the backend's copy of the record has arrived
  // Set after that wait and before the scene opens, because the screen settles which levels are
  // open when it loads.
  GameManager::Instance->GData->LevelCompleted = 0;
  Open(SceneNames::LevelSelection);  // nothing completed: only level 1 is open
  EXPECT_FALSE(Active("KeyFocusCanvas/Highlight"));
  Press(Key::Tab);
  EXPECT_EQ(Chosen(), "Level1");
  EXPECT_TRUE(Active("KeyFocusCanvas/Highlight"));
  Press(Key::DownArrow);
  EXPECT_EQ(Chosen(), "BackButton") << "locked levels are passed over";
  Press(Key::RightArrow);
  EXPECT_EQ(Chosen(), "NextButton");
  Press(Key::UpArrow);
  EXPECT_EQ(Chosen(), "Level1");
  Press(Key::Tab, true);
  EXPECT_EQ(Chosen(), "NextButton") << "Shift+Tab wraps round";
  Press(Key::Tab);
  EXPECT_EQ(Chosen(), "Level1");
  Press(Key::Enter);
  EXPECT_TRUE(RunUntilScene(SceneNames::Loading, 2));
}

TEST_F(MenuKeys, EscapeGoesBackFromTheLevelsAndClosesTheFrontPanelOfTheMenuOrAsksToQuit) {
  Prefs::SetString(StorageKeys::PlayerName, "Sam");
  Open(SceneNames::MainMenu);
  Open(SceneNames::LevelSelection);
  Press(Key::Escape);
  ASSERT_TRUE(RunUntilScene(SceneNames::MainMenu, 2));
  // RunUntilScene stops as soon as the scene is active; this frame lets its components run once
  // before the key arrives.
  engine.Step(kUiTestFrame);
  Press(Key::Escape);
  Run(0.6);
  EXPECT_TRUE(Active("Canvas/exitPanel"));
  Press(Key::Escape);
  Run(0.6);
  EXPECT_FALSE(Active("Canvas/exitPanel"));
  ASSERT_TRUE(ClickButton("Canvas/InfoButton"));
  Run(0.3);
  Press(Key::Escape);
  Run(0.3);
  EXPECT_FALSE(Active("Canvas/InfoPannel"));
  // One Escape closes the front panel only; it does not go on to ask about quitting.
  EXPECT_FALSE(Active("Canvas/exitPanel"));
}

TEST_F(MenuKeys, ANameCanBeTypedAndConfirmedWithoutTheMouse) {
  Open(SceneNames::MainMenu);
  Run(0.3);
  ASSERT_TRUE(Active("Canvas/ChangeNamePannel"));
  Press(Key::Tab);
  EXPECT_EQ(Chosen(), "NameField") << "only the name panel's controls take part while it is open";
  // The first Enter starts editing and the second ends it, which moves the choice on to the back
  // button.
  Press(Key::Enter);
  InputFeed::AddText("Kit");
  engine.Step(kUiTestFrame);
  Press(Key::Enter);
  EXPECT_EQ(Chosen(), "NameBackButton");
  Press(Key::RightArrow);
  EXPECT_EQ(Chosen(), "NameOkButton");
  Press(Key::Enter);
  EXPECT_EQ(Prefs::GetString(StorageKeys::PlayerName), "Kit");
  Run(0.3);
  EXPECT_FALSE(Active("Canvas/ChangeNamePannel"));
  Press(Key::Tab);
  EXPECT_NE(Chosen(), "") << "back on the menu's own buttons";
}

}  // namespace
}  // namespace tiptoe
