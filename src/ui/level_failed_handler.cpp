/*
 * Brings in the failure panel's buttons at once: StartScoreAppearance goes straight to AppearBtns,
 * and the interstitial is requested once both fills have completed.
 */
#include "ui/level_failed_handler.h"

#include "platform/log/debug_log.h"

namespace tiptoe {

void levelFailedHandler::Describe(TypeBuilder<levelFailedHandler>& type) { type.Base<ResultPanelHandler>(); }

void levelFailedHandler::StartScoreAppearance() {
  shown_ = true;
  Debug::Log("Level Fail Panel Ma");
  AppearBtns();
}

void levelFailedHandler::AppearBtns() {
  Debug::Log("Button ka Function Ma");
  FillButton(MainMenuBtn, 0.2f, [this] { FillButton(RestartBtn, 0.25f, [] { RequestInterstitial(); }); });
}

}  // namespace tiptoe
