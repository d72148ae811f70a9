#pragma once
// The level-complete panel: counts up what the level earned (score, then cash), then fills in
// the main-menu, restart and next-level buttons and asks for an interstitial. On the last level
// the next-level button is not offered.

#include "ui/result_panel_handler.h"

namespace tiptoe {

class LevelCompleteHandler : public ResultPanelHandler {
 public:
  static constexpr const char* kTypeName = "LevelCompleteHandler";
  static void Describe(TypeBuilder<LevelCompleteHandler>& type);

  // The level whose next-level button is not offered: the last one.
  static constexpr int kLastLevel = 10;

  Ref<GameObject> NextLevelBtn;

  // The gains the count-up shows; set before StartScoreAppearance.
  void SetEarnings(int score, int cash);
  void StartScoreAppearance() override;

 protected:
  void AppearBtns() override;
  bool ArmsCashSkipPerLoop() const override { return true; }
  GameObject* EnterButton() const override;

 private:
  bool alltouched = false;  // held, unused
};

}  // namespace tiptoe
