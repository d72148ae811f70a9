/*
 * Forwards UI requests to the live UIManager, if there is one. Its pointer is looked up for each
 * call and tested before use, so callers need no check of their own and must not expect a report
 * when nothing happened.
 */
#include "ui/ui_calls.h"

#include "ui/ui_manager.h"

namespace tiptoe::ui_calls {

namespace {
UIManager* Manager() { return UIManager::Instance.Get(); }
}  // namespace

bool LevelEnded() { return Manager() && Manager()->LevelEnded(); }

void ShowLevelComplete() {
  if (UIManager* ui = Manager()) ui->OnLevelCompletePannelShow();
}

void ShowLevelFailed() {
  if (UIManager* ui = Manager()) ui->OnLevelFailedPannelShow();
}

void AddScore() {
  if (UIManager* ui = Manager()) ui->AddScore();
}

void HandOverControls() {
  if (UIManager* ui = Manager()) ui->ActivateCotrols();
}

void RaiseTimesUp() {
  if (UIManager* ui = Manager()) ui->OnTimesUp.Invoke();
}

GameObject* KeypadPanel() { return Manager() ? Manager()->lockUIPanel.Get() : nullptr; }

}  // namespace tiptoe::ui_calls
