#pragma once
// Plays a menu screen from the keyboard: the arrows move to the nearest control in that
// direction, Tab and Shift+Tab walk the controls from the top left, Enter presses a button or
// starts typing into a text field, Left and Right move a slider by a tenth, and Escape calls the
// screen's back operation (close the panel in front, or go back). Only controls that a click
// could reach right now take part: shown, interactable, on screen and not covered by a panel in
// front. A frame (Highlight) marks the chosen control from the first key press on, and goes
// away when the mouse or a finger presses.

#include <vector>

#include "platform/math/types.h"
#include "platform/objects/component.h"
#include "platform/objects/handle.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_call.h"

namespace tiptoe {

class RectTransform;

class MenuKeyboard : public Component {
 public:
  static constexpr const char* kTypeName = "MenuKeyboard";
  static void Describe(TypeBuilder<MenuKeyboard>& type);

  Ref<RectTransform> Highlight;  // under a canvas of its own that covers the screen
  std::vector<UiCall> onBack;    // Escape
  float highlightMargin = 10;    // canvas units around the chosen control

  Selectable* current() const { return current_.Get(); }

  void Update() override;

 private:
  struct Control {
    Selectable* selectable;
    Vector2 centre;  // screen pixels
  };
  std::vector<Control> Reachable() const;
  void Choose(const std::vector<Control>& controls, Vector2 direction);
  void Step(const std::vector<Control>& controls, int by);
  void Press();
  void NudgeSlider(float by);
  void ShowHighlight();

  Ref<Selectable> current_;
  bool showing_ = false;
  bool wasTyping_ = false;
};

}  // namespace tiptoe
