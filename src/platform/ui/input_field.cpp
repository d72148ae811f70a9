/*
 * Edits a UTF-8 string by whole code points while the field has focus. Each focused frame appends
 * typed input, then applies Backspace, then shows the result; Enter gives up the focus.
 * OnFocusLost reports the finished edit, provided focused_ is still set.
 */
#include "platform/ui/input_field.h"

#include "platform/input/input.h"
#include "platform/objects/game_object.h"
#include "platform/ui/event_system.h"
#include "platform/ui/text.h"

namespace tiptoe {
namespace {

// UTF-8 continuation bytes look like 10xxxxxx, so counting the other bytes counts characters: é
// (C3 A9) is 1.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::size_t CodePoints(const std::string& s) {
  std::size_t n = 0;
  for (char c : s) n += IsContinuation(c) ? 0 : 1;
  return n;
}

// Appends each typed character that fits, skipping control characters.
void AppendTyped(std::string& text, const std::string& typed, int limit) {
  for (std::size_t i = 0; i < typed.size();) {
    std::size_t end = i + 1;
    while (end < typed.size() && IsContinuation(typed[end])) ++end;
    const bool control = static_cast<unsigned char>(typed[i]) < 0x20 || typed[i] == 0x7F;
    // A character goes in whole or not at all: with limit 3 and "ab" held, typing "éx" adds é and
    // drops x.
    if (!control && (limit <= 0 || CodePoints(text) < static_cast<std::size_t>(limit))) text.append(typed, i, end - i);
    i = end;
  }
}

// Removes trailing continuation bytes, then the lead byte, so é goes in one step; empty text stays
// empty.
void RemoveLastCharacter(std::string& text) {
  while (!text.empty() && IsContinuation(text.back())) text.pop_back();
  if (!text.empty()) text.pop_back();
}

}  // namespace

void InputField::Describe(TypeBuilder<InputField>& type) {
  type.Base<Selectable>()
      .Field("text", &InputField::text)
      .Field("characterLimit", &InputField::characterLimit)
      .Field("onEndEdit", &InputField::onEndEdit)
      .Field("textComponent", &InputField::textComponent)
      .Operation("SetText", &InputField::SetText);
}

void InputField::SetText(std::string value) {
  text.clear();
  AppendTyped(text, value, characterLimit);
  Show();
}

void InputField::Show() {
  if (Text* shown = textComponent.Get()) shown->text = text;
}

void InputField::OnPointerDown(Vector2) { focused_ = true; }

void InputField::OnFocusedFrame() {
  if (!IsInteractable()) {
    EventSystem::Current().ClearFocus();
    return;
  }
  AppendTyped(text, Input::inputString(), characterLimit);
  if (Input::GetKeyDown(Key::Backspace)) RemoveLastCharacter(text);
  Show();
  if (Input::GetKeyDown(Key::Enter)) EventSystem::Current().ClearFocus();
}

void InputField::OnFocusLost() {
  if (!focused_) return;
  // Cleared before the bindings run, so a focus loss caused by one of them does not report the
  // edit twice.
  focused_ = false;
  InvokeUiCalls(onEndEdit, text, "InputField '" + gameObject()->Path() + "' onEndEdit");
}

// Disabling abandons the edit: with the flag down, a following OnFocusLost returns without calling
// onEndEdit.
void InputField::OnDisable() { focused_ = false; }

}  // namespace tiptoe
