/*
 * Forwards calls to the game manager and the level controller, looking both up again on each call
 * instead of caching them. Item and ItemCount go through Setting, and the object getters through
 * Shared.
 */
#include "level/current_level.h"

#include "core/game_manager.h"
#include "level/gameplay_handler.h"
#include "platform/objects/game_object.h"

namespace tiptoe::current_level {

namespace {

GamePlayHandler* Controller() { return GamePlayHandler::SharedInstance.Get(); }

// Takes a pointer to member, so one null check on the controller serves all the object getters
// below.
GameObject* Shared(Ref<GameObject> GamePlayHandler::*object) {
  GamePlayHandler* controller = Controller();
  return controller ? (controller->*object).Get() : nullptr;
}

}  // namespace

int SelectedLevel() { return GameManager::Instance ? GameManager::Instance->SelectedLevel : 0; }

LevelSetting* Setting() { return Controller() ? Controller()->CurrentLevelSetting() : nullptr; }

GameObject* Item(int index) {
  LevelSetting* setting = Setting();
  // The signed index is checked before the cast, because a negative one would wrap to a huge
  // size_t. With 2 items, -1 and 2 both give nullptr.
  if (!setting || index < 0 || index >= static_cast<int>(setting->itemsToGet.size())) return nullptr;
  return setting->itemsToGet[static_cast<std::size_t>(index)].Get();
}

int ItemCount() {
  LevelSetting* setting = Setting();
  return setting ? static_cast<int>(setting->itemsToGet.size()) : 0;
}

GameObject* Player() { return Shared(&GamePlayHandler::Player); }
GameObject* Hud() { return Shared(&GamePlayHandler::vUi); }
GameObject* PadPanel() { return Shared(&GamePlayHandler::PadPanel); }
GameObject* Doctor() { return Shared(&GamePlayHandler::Doctor); }
GameObject* ChemicalDoctor() { return Shared(&GamePlayHandler::ChemicalDoctor); }

void ActivateEndCams() {
  if (GamePlayHandler* controller = Controller()) controller->ActivateEndCams();
}

void StopTimer() {
  if (GamePlayHandler* controller = Controller()) controller->StopTimer();
}

}  // namespace tiptoe::current_level
