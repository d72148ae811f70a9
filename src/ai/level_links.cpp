#include "ai/level_links.h"

#include <string_view>

#include "audio/sound_manager.h"
#include "level/gameplay_handler.h"
#include "platform/objects/game_object.h"
#include "platform/objects/type_registry.h"

namespace tiptoe::level_links {
namespace {

// The UI manager and the aim dot are reached by their registered names, as buttons reach the
// operations bound to them.
Component* FirstOfType(std::string_view typeName) {
  for (Component* c : AllComponentsInCreationOrder())
    if (c->Type().name == typeName && IsFindable(*c, false)) return c;
  return nullptr;
}

void CallOn(std::string_view typeName, std::string_view operation) {
  if (Component* target = FirstOfType(typeName)) CallOperation(*target, operation);
}

}  // namespace

GameObject* Player() {
  GamePlayHandler* level = GamePlayHandler::SharedInstance.Get();
  return level ? level->Player.Get() : nullptr;
}

GameObject* Hud() {
  GamePlayHandler* level = GamePlayHandler::SharedInstance.Get();
  return level ? level->vUi.Get() : nullptr;
}

GameObject* PadPanel() {
  GamePlayHandler* level = GamePlayHandler::SharedInstance.Get();
  return level ? level->PadPanel.Get() : nullptr;
}

void DisableAimDot(GameObject* player) {
  if (!player) return;
  for (const auto& c : player->components())
    if (c->Type().name == "ChangePlayerDot") c->SetEnabled(false);
}

AudioClipPtr Clip(ClipField field) {
  AudioClipsSource* registry = AudioClipsSource::Instance.Get();
  return registry ? registry->*field : nullptr;
}

void PlayEffect(ClipField field) {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayEffect(Clip(field));
}

void StopEffect(ClipField field) {
  if (SoundManager* sound = SoundManager::Instance()) sound->StopEffect(Clip(field));
}

void ShowLevelFailed() { CallOn("UIManager", "OnLevelFailedPannelShow"); }
void ShowLevelComplete() { CallOn("UIManager", "OnLevelCompletePannelShow"); }

}  // namespace tiptoe::level_links
