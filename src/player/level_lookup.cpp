/*
 * Gives the player's components null-tolerant access to the game manager, level controller, UI
 * manager and sound objects. Each function fetches its singleton at the call and keeps no state,
 * so callers may use it at any time but must test returned pointers.
 */
#include "player/level_lookup.h"

#include "audio/sound_manager.h"
#include "core/game_manager.h"
#include "level/gameplay_handler.h"
#include "platform/objects/game_object.h"
#include "ui/ui_manager.h"

namespace tiptoe::player {

int SelectedLevel() { return GameManager::Instance ? GameManager::Instance->SelectedLevel : 0; }

LevelSetting* CurrentLevelSetting() {
  GamePlayHandler* controller = GamePlayHandler::SharedInstance.Get();
  return controller ? controller->CurrentLevelSetting() : nullptr;
}

GameObject* LevelItem(int index) {
  LevelSetting* setting = CurrentLevelSetting();
  // With three items, indices 0 to 2 pass while -1 and 3 give nullptr. The negative test must
  // precede the cast to size_t, which would turn -1 into a huge index.
  if (!setting || index < 0 || index >= static_cast<int>(setting->itemsToGet.size())) return nullptr;
  return setting->itemsToGet[static_cast<std::size_t>(index)].Get();
}

int LevelItemCount() {
  LevelSetting* setting = CurrentLevelSetting();
  // Counts list slots, whether or not their objects are still set or active.
  return setting ? static_cast<int>(setting->itemsToGet.size()) : 0;
}

GameObject* ControllerDoctor() {
  GamePlayHandler* controller = GamePlayHandler::SharedInstance.Get();
  return controller ? controller->Doctor.Get() : nullptr;
}

GameObject* ControllerChemicalDoctor() {
  GamePlayHandler* controller = GamePlayHandler::SharedInstance.Get();
  return controller ? controller->ChemicalDoctor.Get() : nullptr;
}

GameObject* ControllerHud() {
  GamePlayHandler* controller = GamePlayHandler::SharedInstance.Get();
  return controller ? controller->vUi.Get() : nullptr;
}

// The caller names a clip by member pointer, such as &AudioClipsSource::doorOpen, so the registry
// is resolved and checked here.
void PlayEffect(AudioClipPtr AudioClipsSource::*clip) {
  AudioClipsSource* clips = AudioClipsSource::Instance.Get();
  if (!clips || !(clips->*clip)) return;
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayEffect(clips->*clip);
}

GameObject* KeypadPanel() {
  UIManager* ui = UIManager::Instance.Get();
  return ui ? ui->lockUIPanel.Get() : nullptr;
}

bool LevelEnded() {
  UIManager* ui = UIManager::Instance.Get();
  return ui && ui->LevelEnded();
}

void ShowLevelComplete() {
  if (UIManager* ui = UIManager::Instance.Get()) ui->OnLevelCompletePannelShow();
}

void AddScore() {
  if (UIManager* ui = UIManager::Instance.Get()) ui->AddScore();
}

void ActivateEndCams() {
  if (GamePlayHandler* controller = GamePlayHandler::SharedInstance.Get()) controller->ActivateEndCams();
}

}  // namespace tiptoe::player
