/*
 * Runs the onClick bindings when a press is released over the button while it is interactable;
 * Click itself makes neither check, so callers can trigger it directly.
 */
#include "platform/ui/button.h"

#include "platform/objects/game_object.h"

namespace tiptoe {

void Button::Describe(TypeBuilder<Button>& type) {
  type.Base<Selectable>().Field("onClick", &Button::onClick).Operation("Click", &Button::Click);
}

int Button::Click() { return InvokeUiCalls(onClick, {}, "Button '" + gameObject()->Path() + "' onClick"); }

void Button::OnPointerUp(Vector2, bool overSelf) {
  if (overSelf && IsInteractable()) Click();
}

}  // namespace tiptoe
