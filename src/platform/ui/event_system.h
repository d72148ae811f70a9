#pragma once
// Routes the primary pointer to the UI each frame, right after input is read:
//   a press goes to the topmost graphic that takes raycasts (see ui_layout.h) and from there to
//   the nearest enabled Selectable at or above it; a non-interactable one swallows it;
//   while held, the pressed selectable sees drags (sliders follow the pointer);
//   on release it learns whether the pointer is still over it (buttons click only then);
//   a press on a selectable that takes keyboard focus focuses it; a press anywhere else ends the
//   focus (input fields then end their edit).
// One per engine, made with it.

#include "platform/frame/engine_system.h"
#include "platform/input/input_system.h"
#include "platform/math/types.h"
#include "platform/objects/handle.h"

namespace tiptoe {

class Graphic;
class Selectable;

class EventSystem : public EngineSystem {
 public:


  EventSystem();
  static EventSystem& Current();

  SystemOrder Order() const override { return SystemOrder::UiEvents; }
  void BeginFrame() override;

  // The selectable a press on that graphic goes to: the nearest enabled one at or above it.
  static Selectable* HandlerFor(const Graphic& graphic);
  // True when the pointer is over a graphic that takes raycasts (game code ignores such taps).
  bool IsPointerOverGameObject() const;
  Selectable* pressed() const;
  Selectable* focused() const;
  // Ends the keyboard focus, telling the focused selectable.
  void ClearFocus();
  // Gives the keyboard focus to a selectable that takes it, as a press on it would (keyboard
  // navigation). False, changing nothing, for one that does not take focus or is not interactable.
  bool Focus(Selectable* selectable);

 private:
  void Press(Vector2 point);
  Ref<Selectable> pressed_;
  Ref<Selectable> focused_;
};

}  // namespace tiptoe
