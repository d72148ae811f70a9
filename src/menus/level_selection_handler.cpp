/*
 * Opens level buttons from the saved progress when the screen starts, then carries the chosen
 * level into the loading scene. Both unlocking paths go through EnableEntry, which works on
 * zero-based entries, while the level handed to the GameManager counts from 1.
 */
#include "menus/level_selection_handler.h"

#include "core/game_manager.h"
#include "core/scene_names.h"
#include "menus/menu_panels.h"
#include "menus/menu_services.h"
#include "platform/objects/game_object.h"
#include "platform/ui/button.h"

namespace tiptoe {

void LevelSelectionHandler::Describe(TypeBuilder<LevelSelectionHandler>& type) {
  using L = LevelSelectionHandler;
  type.Field("LevelObjs", &L::LevelObjs)
      .Field("LvlUnlocked", &L::LvlUnlocked)
      .Field("Gdata", &L::Gdata)
      .Operation("LevelButtonPressed", &L::LevelButtonPressed)
      .Operation("NextButtonClick", &L::NextButtonClick)
      .Operation("BackButtonClick", &L::BackButtonClick)
      .Operation("UnlockLevels", &L::UnlockLevels)
      .Operation("unlockLeeeeevels", &L::unlockLeeeeevels);
}

void LevelSelectionHandler::Start() {
  const int completed = Gdata ? Gdata->LevelCompleted : 0;
  // The cap keeps the loop within the ten levels. Below it, 3 completed levels enable entries 1 to
  // 3, which are levels 2 to 4.
  if (completed >= kLevelCount) {
    LvlUnlocked = kLevelCount;
    for (int i = 1; i < LvlUnlocked; ++i) EnableEntry(i);
    return;
  }
  LvlUnlocked = completed;
  for (int i = 1; i <= LvlUnlocked; ++i) EnableEntry(i);
}

void LevelSelectionHandler::UnlockLevels() {
  for (int i = 1; i < LvlUnlocked; ++i) EnableEntry(i);
}

void LevelSelectionHandler::EnableEntry(int index) {
  // An index outside the list is ignored, so a scene with fewer buttons than unlocked levels still
  // works.
  if (index < 0 || index >= static_cast<int>(LevelObjs.size())) return;
  const Ref<GameObject>& entry = LevelObjs[static_cast<std::size_t>(index)];
  if (!entry) return;
  if (auto* button = entry->GetComponent<Button>()) button->SetEnabled(true);
}

void LevelSelectionHandler::LevelButtonPressed(int val) {
  // The level must be stored before NextButtonClick asks for the loading scene.
  if (GameManager::Instance) GameManager::Instance->SelectedLevel = val;
  NextButtonClick();
}

void LevelSelectionHandler::NextButtonClick() {
  if (GameManager::Instance) GameManager::Instance->ChangeScene(SceneNames::Loading);
  MenuServices::ShowInterstitial();
}

void LevelSelectionHandler::BackButtonClick() {
  if (GameManager::Instance) GameManager::Instance->ChangeScene(SceneNames::MainMenu);
  MenuPanels::PlayClick();
}

}  // namespace tiptoe
