/*
 * Forwards the level code's requests to the UI manager and answers two questions about the level's
 * state, with a missing instance giving no action or false.
 */
#include "level/level_calls.h"

#include "ai/enemy_script.h"
#include "ui/ui_manager.h"

namespace tiptoe::level {

bool LevelEnded() { return UIManager::Instance && UIManager::Instance->LevelEnded(); }

void HandOverControls() {
  if (UIManager::Instance) UIManager::Instance->ActivateCotrols();
}

void RaiseTimesUp() {
  if (UIManager::Instance) UIManager::Instance->OnTimesUp.Invoke();
}

void ShowLevelComplete() {
  if (UIManager::Instance) UIManager::Instance->OnLevelCompletePannelShow();
}

// Check reads inverted: false on an existing enemy means it has struck.
bool ChasingEnemyStruck() { return EnemyScript::Instance && !EnemyScript::Instance->Check; }

}  // namespace tiptoe::level
