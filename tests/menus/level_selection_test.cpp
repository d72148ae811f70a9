// The level-selection screen: which levels open, and the way into one.

#include <gtest/gtest.h>

#include "core/game_data.h"
#include "core/game_manager.h"
#include "core/scene_names.h"
#include "menu_fixture.h"
#include "menus/level_selection_handler.h"
#include "platform/ui/button.h"

namespace tiptoe {
namespace {

// Opens the level-selection screen for a player with a chosen number of completed levels and
// checks which buttons are enabled and what pressing them does. Enter relies on SetUp having
// opened the main menu, because it writes the count into the game manager that scene brings. The
// screen is loaded after that, and Open() with no argument reads the enabled buttons back as level
// numbers to compare with Levels.
class LevelSelection : public testing::MenuScenes {
 protected:
  void SetUp() override {
    MenuScenes::SetUp();
    Prefs::SetString("playerName", "Sam");
    Open(SceneNames::MainMenu);  // brings the game manager, as a real start does
  }
  void Enter(int levelsCompleted) {
    GameManager::Instance->GData->LevelCompleted = levelsCompleted;
    Open(SceneNames::LevelSelection);
  }
  // MenuScenes also has a function called Object, but a name before :: is looked up only among
  // types and namespaces, so this still means the class.
  LevelSelectionHandler& Handler() { return *Object::FindObjectOfType<LevelSelectionHandler>(); }
  // The levels (from 1) whose buttons work.
  std::vector<int> Open() {
    std::vector<int> open;
    for (int n = 1; n <= 10; ++n)
      if (Handler().LevelObjs[static_cast<size_t>(n - 1)]->GetComponent<Button>()->enabled()) open.push_back(n);
    return open;
  }
  using MenuScenes::Open;
};

std::vector<int> Levels(int upTo) {
  std::vector<int> v;
  for (int n = 1; n <= upTo; ++n) v.push_back(n);
  return v;
}

TEST_F(LevelSelection, OpensTheLevelAfterTheLastCompletedAndAllTenFromNineOn) {
  const struct {
    int completed;
    int unlocked;
    std::vector<int> open;
  } cases[] = {{0, 0, {1}}, {1, 1, Levels(2)}, {4, 4, Levels(5)}, {9, 9, Levels(10)}, {10, 10, Levels(10)}, {12, 10, Levels(10)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.completed);
    Enter(c.completed);
    EXPECT_EQ(Handler().LvlUnlocked, c.unlocked);
    EXPECT_EQ(Open(), c.open);
  }
}

// With four levels completed the screen has opened 1 to 5. UnlockLevels with LvlUnlocked at 4
// leaves level 5 open, and with 7 it opens 6 and 7 but not 8.
TEST_F(LevelSelection, UnlockLevelsOpensOnlyUpToTheOneBeforeTheUnlockedNumberAndNeverLocks) {
  Enter(4);
  Handler().UnlockLevels();
  EXPECT_EQ(Open(), Levels(5));
  Handler().LvlUnlocked = 7;
  Handler().UnlockLevels();
  EXPECT_EQ(Open(), Levels(7));
}

TEST_F(LevelSelection, ALevelButtonStoresItsNumberAndLoadsItThroughTheLoadingScreenAskingForAnAd) {
  Enter(4);
  // ClickButton is true for a disabled button too, so only the unchanged scene after another frame
  // shows that the press did nothing.
  ASSERT_TRUE(ClickButton("Canvas/Levels/Level7"));  // locked: nothing happens
  engine.Step(kUiTestFrame);
  EXPECT_EQ(engine.scenes().ActiveSceneName(), SceneNames::LevelSelection);
  ASSERT_TRUE(ClickButton("Canvas/Levels/Level5"));
  EXPECT_EQ(GameManager::Instance->SelectedLevel, 5);
  EXPECT_EQ(FreshClicks(), 0);
  ASSERT_TRUE(RunUntilScene(SceneNames::Loading, 2));
  ASSERT_TRUE(RunUntilScene(SceneNames::GamePlay));
  EXPECT_EQ(GameManager::Instance->SelectedLevel, 5);
}

TEST_F(LevelSelection, BackGoesToTheMainMenuWithAClick) {
  Enter(0);
  ASSERT_TRUE(ClickButton("Canvas/BackButton"));
  EXPECT_EQ(FreshClicks(), 1);
  EXPECT_TRUE(RunUntilScene(SceneNames::MainMenu, 2));
}

}  // namespace
}  // namespace tiptoe
