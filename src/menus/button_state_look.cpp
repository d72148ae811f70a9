/*
 * Derives the image's alpha and the lock mark from the Button's state after each frame's updates.
 */
#include "menus/button_state_look.h"

#include "platform/objects/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace tiptoe {

void ButtonStateLook::Describe(TypeBuilder<ButtonStateLook>& type) {
  type.Field("LockedMark", &ButtonStateLook::LockedMark).Field("disabledAlpha", &ButtonStateLook::disabledAlpha);
}

void ButtonStateLook::Awake() {
  if (auto* image = gameObject()->GetComponent<Image>()) alpha_ = image->color.a;
}

void ButtonStateLook::LateUpdate() {
  const Button* button = gameObject()->GetComponent<Button>();
  const bool works = button && button->enabled() && button->interactable;
  // Computed from the alpha saved in Awake, not the current one, so dimming does not build up: 1.0
  // stays at 0.45 on every frame.
  if (auto* image = gameObject()->GetComponent<Image>()) image->color.a = works ? alpha_ : alpha_ * disabledAlpha;
  if (LockedMark && LockedMark->activeSelf() == works) LockedMark->SetActive(!works);
}

}  // namespace tiptoe
