#pragma once
// Starts level n of the shipped game as a player reaches it: the main menu first (so the game
// manager and the other managers exist, with a name stored so no panel covers the menu), then the
// gameplay scene with that level selected, through its first frame.

#include <gtest/gtest.h>

#include "core/game_content.h"
#include "core/game_manager.h"
#include "core/scene_names.h"
#include "core/storage_keys.h"
#include "platform/frame/engine.h"
#include "platform/storage/prefs.h"

namespace tiptoe {

inline void PlayShippedLevel(Engine& engine, int n) {
  InstallGameContent(engine, TIPTOE_CONTENT_DIR);
  Prefs::SetString(StorageKeys::PlayerName, "Sam");
  engine.scenes().LoadScene(SceneNames::MainMenu);
  engine.Step(1.0 / 60);
  ASSERT_NE(GameManager::Instance.Get(), nullptr);
  GameManager::Instance->SelectedLevel = n;
  engine.scenes().LoadScene(SceneNames::GamePlay);
  for (int i = 0; i < 3 && engine.scenes().ActiveSceneName() != SceneNames::GamePlay; ++i) engine.Step(1.0 / 60);
  ASSERT_EQ(engine.scenes().ActiveSceneName(), SceneNames::GamePlay);
  engine.Step(1.0 / 60);
}

}  // namespace tiptoe
