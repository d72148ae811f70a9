#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "core/scene_names.h"
#include "platform/frame/engine.h"
#include "platform/objects/game_object.h"

namespace tiptoe {
namespace {

// A menu scene that carries a game manager, as the first scene of the game does.
void BuildMenuWithManager(int selectedLevel) {
  auto* manager = GameObject::Create("GameManager")->AddComponent<GameManager>();
  manager->SelectedLevel = selectedLevel;
  manager->GData = GameDataAssets::Find("GameData");
}

TEST(GameManager, TheFirstManagerLivesOnAndASecondOneIsDestroyedAtOnce) {
  Engine engine;
  engine.scenes().Register(SceneNames::MainMenu, [] { BuildMenuWithManager(0); });
  engine.scenes().Register(SceneNames::LevelSelection, [] {});
  engine.scenes().LoadScene(SceneNames::MainMenu);
  engine.Step(0.016);
  GameManager* first = GameManager::Instance.Get();
  ASSERT_NE(first, nullptr);
  first->SelectedLevel = 4;

  first->ChangeScene(SceneNames::LevelSelection);
  EXPECT_EQ(engine.scenes().ActiveSceneName(), SceneNames::MainMenu);  // switches at the end of the frame
  engine.Step(0.016);
  first->ChangeScene(SceneNames::MainMenu);  // the menu brings a second manager with it
  engine.Step(0.016);

  EXPECT_EQ(GameManager::Instance.Get(), first);
  EXPECT_EQ(GameManager::Instance->SelectedLevel, 4);
  EXPECT_EQ(Object::FindObjectsOfType<GameManager>().size(), 1u);
}

TEST(GameManager, EveryReferenceSharesTheOneProgressRecordOfTheRun) {
  Engine engine;
  GameData* a = GameDataAssets::Find("GameData");
  ASSERT_NE(a, nullptr);
  // The shipped asset starts a new player at zero, empty and false.
  EXPECT_EQ(a->LevelCompleted + a->TotalScores + a->Coins + a->Cash, 0);
  EXPECT_EQ(a->PlayerName, "");
  EXPECT_FALSE(a->SetPlayerName);
  a->Cash = 120;
  EXPECT_EQ(GameDataAssets::Find("GameData"), a);
  EXPECT_EQ(GameDataAssets::Find("GameData")->Cash, 120);
}

}  // namespace
}  // namespace tiptoe
