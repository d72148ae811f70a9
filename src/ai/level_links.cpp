/*
 * Connects enemy code to the level, sound and UI singletons. Each function fetches its singleton
 * at the moment of the call, so nothing is cached here and callers need only check the pointer
 * they get back.
 */
#include "ai/level_links.h"

#include "audio/sound_manager.h"
#include "level/gameplay_handler.h"
#include "platform/objects/game_object.h"
#include "player/change_player_dot.h"
#include "ui/ui_manager.h"

namespace tiptoe::level_links {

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
  if (auto* dot = player->GetComponentInChildren<ChangePlayerDot>(true)) dot->SetEnabled(false);
}

// The member pointer picks the clip at call time: Clip(&AudioClipsSource::Running) reads Running
// from the registry that exists now.
AudioClipPtr Clip(ClipField field) {
  AudioClipsSource* registry = AudioClipsSource::Instance.Get();
  return registry ? registry->*field : nullptr;
}

// With a sound manager but no registry, the manager is still called, with an empty clip.
void PlayEffect(ClipField field) {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayEffect(Clip(field));
}

void StopEffect(ClipField field) {
  if (SoundManager* sound = SoundManager::Instance()) sound->StopEffect(Clip(field));
}

void ShowLevelFailed() {
  if (UIManager* ui = UIManager::Instance.Get()) ui->OnLevelFailedPannelShow();
}

void ShowLevelComplete() {
  if (UIManager* ui = UIManager::Instance.Get()) ui->OnLevelCompletePannelShow();
}

}  // namespace tiptoe::level_links
