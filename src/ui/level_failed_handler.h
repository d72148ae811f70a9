#pragma once
// The level-failed panel: fills in the main-menu and restart buttons, then asks for an
// interstitial. Its count-up is the shared one, arming the cash skip once when the cash count
// starts.

#include "ui/result_panel_handler.h"

namespace tiptoe {

class levelFailedHandler : public ResultPanelHandler {
 public:
  static constexpr const char* kTypeName = "levelFailedHandler";
  static void Describe(TypeBuilder<levelFailedHandler>& type);

  void StartScoreAppearance() override;

 protected:
  void AppearBtns() override;
  bool ArmsCashSkipPerLoop() const override { return false; }
  GameObject* EnterButton() const override { return RestartBtn.Get(); }
};

}  // namespace tiptoe
