/*
 * Answers the two buttons of the time's-up offer: one asks for a rewarded video, the other closes
 * the panel and then fails the level through the UIManager.
 */
#include "ui/watch_video_handler.h"

#include "platform/frame/time.h"
#include "platform/tween/tweens.h"
#include "services/monetization_manager.h"
#include "ui/ui_manager.h"

namespace tiptoe {

void WatchVideoHandler::Describe(TypeBuilder<WatchVideoHandler>& type) {
  type.Field("WatchVideoBtn", &WatchVideoHandler::WatchVideoBtn)
      .Field("NoThanksBtn", &WatchVideoHandler::NoThanksBtn)
      .Field("WatchVideoPannel", &WatchVideoHandler::WatchVideoPannel)
      .Operation("WatchVideo", &WatchVideoHandler::WatchVideo)
      .Operation("NoThanksBtnClicked", &WatchVideoHandler::NoThanksBtnClicked);
}

void WatchVideoHandler::WatchVideo() {
  if (MonetizationManager::instance) MonetizationManager::instance->ShowRewardedVideoMediation();
}

void WatchVideoHandler::NoThanksBtnClicked() {
  GameObject* panel = WatchVideoPannel.Get();
  // Unscaled because the open offer holds time at 0.
  Tweens::Scale(panel->transform().GetChild(0)->gameObject(), 0, 0.25f)
      .SetEase(Ease::InBounce)
      .SetUpdate(UpdateMode::Unscaled)
      .OnComplete([panel] {
        panel->SetActive(false);
        UIManager::Instance->OnLevelFailedPannelShow();
        // Needed even after the failure call, which returns early, without touching time, when the
        // level has already ended.
        Time::SetTimeScale(1);
      });
}

}  // namespace tiptoe
