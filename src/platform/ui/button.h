#pragma once
// A button: a press and a release on it (the same button, still interactable and shown) calls
// its onClick bindings in order.

#include <vector>

#include "platform/ui/selectable.h"
#include "platform/ui/ui_call.h"

namespace tiptoe {

class Button : public Selectable {
 public:
  static constexpr const char* kTypeName = "Button";
  static void Describe(TypeBuilder<Button>& type);

  std::vector<UiCall> onClick;

  // Calls the bindings as a click does; returns how many ran.
  int Click();

  void OnPointerUp(Vector2 screenPoint, bool overSelf) override;
};

}  // namespace tiptoe
