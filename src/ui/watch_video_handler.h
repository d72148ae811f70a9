#pragma once
// The time's-up offer: watch a rewarded video for more time, or decline and fail the level.

#include "platform/objects/component.h"
#include "platform/objects/game_object.h"

namespace tiptoe {

class WatchVideoHandler : public Component {
 public:
  static constexpr const char* kTypeName = "WatchVideoHandler";
  static void Describe(TypeBuilder<WatchVideoHandler>& type);

  Ref<GameObject> WatchVideoBtn;  // held: the scene binds the buttons
  Ref<GameObject> NoThanksBtn;
  Ref<GameObject> WatchVideoPannel;  // the offer panel itself

  // Asks for a rewarded video; the extra time comes only with the reward.
  void WatchVideo();
  // Closes the offer (real time, the level stands still), fails the level, time scale back to 1.
  void NoThanksBtnClicked();
};

}  // namespace tiptoe
