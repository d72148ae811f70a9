/*
 * Turns each frame's pointer state into calls on a Selectable. BeginFrame sends a press through
 * RaycastUi and HandlerFor and remembers the receiver in pressed_, which then gets the drags and
 * the release even when the pointer has left it. focused_ is kept separately and outlasts the
 * release; its holder is called once a frame until the focus ends.
 */
#include "platform/ui/event_system.h"

#include "platform/audio/audio_system.h"
#include "platform/frame/engine.h"
#include "platform/input/input.h"
#include "platform/objects/game_object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/screen.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_layout.h"

namespace tiptoe {

EventSystem::EventSystem() = default;

EventSystem& EventSystem::Current() { return Engine::Current().System<EventSystem>(); }

Selectable* EventSystem::HandlerFor(const Graphic& graphic) {
  for (const Transform* t = &graphic.gameObject()->transform(); t; t = t->parent())
    for (Selectable* s : t->gameObject()->GetComponents<Selectable>())
      if (s->isActiveAndEnabled()) return s;
  return nullptr;
}

Selectable* EventSystem::pressed() const { return pressed_.Get(); }

Selectable* EventSystem::focused() const { return focused_.Get(); }

bool EventSystem::IsPointerOverGameObject() const {
  return RaycastUi(InputSystem::Current().UiPointerPosition()) != nullptr;
}

void EventSystem::ClearFocus() {
  Selectable* was = focused_.Get();
  // Cleared before OnFocusLost, so focused() is already null inside the callback and a nested
  // ClearFocus does not notify twice.
  focused_ = nullptr;
  if (was) was->OnFocusLost();
}

bool EventSystem::Focus(Selectable* selectable) {
  if (!selectable || !selectable->TakesKeyboardFocus() || !selectable->IsInteractable()) return false;
  // Being focused already counts as success, without a second OnPointerDown.
  if (focused_.Get() == selectable) return true;
  ClearFocus();
  focused_ = selectable;
  const auto placement = ComputeUiPlacement(*selectable->gameObject());
  selectable->OnPointerDown(placement ? placement->screenRect.center() : Vector2{0, 0});
  return true;
}

void EventSystem::Press(Vector2 point) {
  Graphic* hit = RaycastUi(point);
  Selectable* target = hit ? HandlerFor(*hit) : nullptr;
  // Done before the check below, so a press on a non-interactable selectable still ends the old
  // focus.
  if (focused_ && focused_.Get() != target) ClearFocus();
  if (!target || !target->IsInteractable()) return;
  pressed_ = target;
  if (target->TakesKeyboardFocus()) focused_ = target;
  target->OnPointerDown(point);
}

void EventSystem::BeginFrame() {
  // The UI's view of the pointer: it stays live while a full-screen ad blocks the game's input.
  const InputSystem& input = InputSystem::Current();
  const Vector2 point = input.UiPointerPosition();
  if (input.UiPointer().pressed) {
    Press(point);
  } else if (Selectable* held = pressed_.Get(); held && input.UiPointer().held) {
    if (held->IsInteractable()) held->OnPointerDrag(point);
    else pressed_ = nullptr;
  }
  // Tested apart from the press, so a press and release reported in the same frame still make a
  // full click.
  if (input.UiPointer().released) {
    if (Selectable* was = pressed_.Get()) {
      pressed_ = nullptr;
      Graphic* hit = RaycastUi(point);
      was->OnPointerUp(point, hit && HandlerFor(*hit) == was);
    }
  }
  if (Selectable* typing = focused_.Get()) typing->OnFocusedFrame();
}

}  // namespace tiptoe
