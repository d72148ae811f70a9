/*
 * Presses UI elements through a GameRun and steps its frames until something holds. ClickObject
 * makes all its checks before it touches the pointer, so a refusal returns its reason without
 * having run a frame. ClickNamed puts a name lookup in front of it.
 */
#include "testing/ui_hands.h"

#include "platform/objects/game_object.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_layout.h"
#include "testing/game_run.h"
#include "testing/object_lookup.h"

namespace tiptoe {

std::string ClickObject(GameRun& run, GameObject& object) {
  if (!object.activeInHierarchy()) return "'" + object.Path() + "' is not shown";
  auto placement = ComputeUiPlacement(object);
  if (!placement) return "'" + object.Path() + "' is not a UI element under a canvas";
  const Vector2 centre = placement->screenRect.center();
  // The event system presses whatever is on top there; say so when that is something else.
  Graphic* top = RaycastUi(centre);
  if (!top) return "nothing at the centre of '" + object.Path() + "' takes presses";
  Selectable* handler = EventSystem::HandlerFor(*top);
  GameObject* hit = handler ? handler->gameObject() : top->gameObject();
  // A hit on something inside the target counts as the target. A handler that is an ancestor of
  // the target does not, and is reported as covering it.
  if (hit != &object && !hit->transform().IsChildOf(object.transform()))
    return "'" + hit->Path() + "' covers '" + object.Path() + "'";
  if (handler && (!handler->isActiveAndEnabled() || !handler->interactable))
    return "'" + handler->gameObject()->Path() + "' does not take presses now";
  // Press and release each get a frame, so the game runs once with the pointer down and once with
  // it up. Both use the centre measured before the press, even if the element moves in between.
  run.Pointer(centre, true);
  run.Frame();
  run.Pointer(centre, false);
  run.Frame();
  return {};
}

std::string ClickNamed(GameRun& run, std::string_view name) {
  LookupResult found = LookUpObject(name);
  if (!found.object) return found.error;
  return ClickObject(run, *found.object);
}

// Tests the condition before the clock, so one that already holds costs no frame and one met by
// the last frame still counts. With 0 seconds it is a single test.
bool RunUntil(GameRun& run, const std::function<bool()>& done, double seconds) {
  const double until = run.realTime() + seconds;
  while (!done()) {
    if (run.realTime() >= until) return false;
    run.Frame();
  }
  return true;
}

// The lookup's error is dropped, so a misspelt name looks the same as a hidden object.
bool IsShown(std::string_view name) {
  LookupResult found = LookUpObject(name);
  return found.object && found.object->activeInHierarchy();
}

}  // namespace tiptoe
