/*
 * Adds the next-level button to the shared result panel. SetEarnings stores the totals,
 * StartScoreAppearance starts the count-up, and the base class calls AppearBtns when the cash
 * stage ends or is skipped.
 */
#include "ui/level_complete_handler.h"

#include "core/game_manager.h"
#include "platform/log/debug_log.h"
#include "platform/ui/button.h"

namespace tiptoe {

void LevelCompleteHandler::Describe(TypeBuilder<LevelCompleteHandler>& type) {
  type.Base<ResultPanelHandler>().Field("NextLevelBtn", &LevelCompleteHandler::NextLevelBtn);
}

void LevelCompleteHandler::SetEarnings(int score, int cash) {
  tempScore = score;
  tempCash = cash;
}

namespace {
// Levels past kLastLevel count as last too; with no GameManager the answer is false and the
// next-level button is offered.
bool OnLastLevel() { return GameManager::Instance && GameManager::Instance->SelectedLevel >= LevelCompleteHandler::kLastLevel; }
}  // namespace

void LevelCompleteHandler::StartScoreAppearance() {
  shown_ = true;
  // There is no level after the last one to offer, so its button takes no press (nor Enter).
  if (OnLastLevel())
    if (Button* next = NextLevelBtn->GetComponent<Button>()) next->interactable = false;
  StartCountUp();
}

void LevelCompleteHandler::AppearBtns() {
  // Each fill starts when the one before completes: 0.2 + 0.25 + 0.3 = 0.75 seconds until the
  // interstitial, or 0.45 on the last level.
  FillButton(MainMenuBtn, 0.2f, [this] {
    FillButton(RestartBtn, 0.25f, [this] {
      if (OnLastLevel()) {
        RequestInterstitial();
        return;
      }
      FillButton(NextLevelBtn, 0.3f, [] {
        Debug::Log("Buttons Appeared ");
        RequestInterstitial();
      });
    });
  });
}

GameObject* LevelCompleteHandler::EnterButton() const {
  // On the last level the button was made non-interactable, so Enter restarts instead.
  Button* next = NextLevelBtn->GetComponent<Button>();
  return next && next->IsInteractable() ? NextLevelBtn.Get() : RestartBtn.Get();
}

}  // namespace tiptoe
