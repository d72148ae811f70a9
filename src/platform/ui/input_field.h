#pragma once
// A one-line text entry. A press focuses it; while focused it takes the text typed through
// Input (characterLimit code points at most when above 0), Backspace removes the last
// character, and Enter or a press elsewhere ends the edit, which calls onEndEdit (bindings with
// argument EventValue receive the text).

#include <string>
#include <vector>

#include "platform/objects/handle.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_call.h"

namespace tiptoe {

class Text;

class InputField : public Selectable {
 public:
  static constexpr const char* kTypeName = "InputField";
  static void Describe(TypeBuilder<InputField>& type);

  std::string text;
  int characterLimit = 0;  // 0: no limit
  std::vector<UiCall> onEndEdit;
  Ref<Text> textComponent;  // optional: shows the text as it is typed

  bool isFocused() const { return focused_; }
  // Replaces the text (cut to characterLimit) without ending an edit.
  void SetText(std::string value);

  bool TakesKeyboardFocus() const override { return true; }
  void OnPointerDown(Vector2 screenPoint) override;
  void OnFocusedFrame() override;
  void OnFocusLost() override;
  void OnDisable() override;

 private:
  void Show();
  bool focused_ = false;
};

}  // namespace tiptoe
