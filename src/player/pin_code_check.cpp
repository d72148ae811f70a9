#include "player/pin_code_check.h"

#include <string>

#include "audio/effect_clips.h"
#include "level/current_level.h"
#include "platform/tween/tweens.h"
#include "player/interaction_tags.h"
#include "ui/ui_calls.h"

namespace tiptoe {

void PinCodeCheck::Describe(TypeBuilder<PinCodeCheck>& type) {
  type.Field("Code", &PinCodeCheck::Code)
      .Field("Door", &PinCodeCheck::Door)
      .Operation("SetCode", &PinCodeCheck::SetCode)
      .Operation("OKbtn", &PinCodeCheck::OKbtn)
      .Operation("OpenPinPanel", &PinCodeCheck::OpenPinPanel)
      .Operation("ClosePinPanel", &PinCodeCheck::ClosePinPanel);
}

void PinCodeCheck::SetCode(int num) {
  if (!Code) return;
  if (Code->text == interaction::kCodeError) {
    Code->SetText("");
    return;
  }
  // Typing 5 after "53" gives "535".
  Code->SetText(Code->text + std::to_string(num));
}

void PinCodeCheck::OKbtn() {
  if (!Code || unlocked_ || ui_calls::LevelEnded()) return;
  if (Code->text != interaction::kDoorCode) {
    Code->SetText(interaction::kCodeError);
    return;
  }
  unlocked_ = true;
  // The door takes 4.3 s to end the level: a time-up meanwhile would offer extra time over a won
  // level, stop the door at time scale 0 and let a refusal lose it.
  current_level::StopTimer();
  if (GameObject* panel = ui_calls::KeypadPanel()) panel->SetActive(false);
  TweenHud(1);
  effect_clips::Play(&AudioClipsSource::doorOpen);
  if (!Door) {
    StartSequence(WaitToComplete());
    return;
  }
  // The tween belongs to the door, so the keypad is looked up again when it completes.
  Tweens::Rotate(*Door, Vector3(0, 0, 0), kDoorSwingSeconds).OnComplete([self = Ref<PinCodeCheck>(this)] {
    if (self) self->StartSequence(self->WaitToComplete());
  });
}

Sequence PinCodeCheck::WaitToComplete() {
  co_await WaitRealSeconds(kCompleteDelaySeconds);
  ui_calls::ShowLevelComplete();
}

void PinCodeCheck::OpenPinPanel() {
  TweenHud(0);
  if (GameObject* panel = ui_calls::KeypadPanel()) panel->SetActive(true);
}

void PinCodeCheck::ClosePinPanel() {
  TweenHud(1);
  if (GameObject* panel = ui_calls::KeypadPanel()) panel->SetActive(false);
}

void PinCodeCheck::TweenHud(float scale) {
  if (GameObject* hud = current_level::Hud()) Tweens::Scale(*hud, scale, kHudTweenSeconds);
}

}  // namespace tiptoe
