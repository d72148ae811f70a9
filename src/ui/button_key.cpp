/*
 * Lets a keyboard key stand in for a click on the button of the same object, and hides objects
 * that do not suit the platform's input. Start turns the key's name into a Key once; Update polls
 * that key each frame and checks the button's state only when it goes down. KeyHint and TouchOnly
 * share one platform test and switch their own objects off in Awake, so on a given platform one of
 * the two kinds goes.
 */
#include "ui/button_key.h"

#include <array>

#include "platform/application/application.h"
#include "platform/input/input.h"
#include "platform/log/debug_log.h"
#include "platform/objects/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_layout.h"

namespace tiptoe {
namespace {

struct NamedKey {
  std::string_view name;
  Key key;
};

constexpr std::array kNamedKeys = {
    NamedKey{"Space", Key::Space},   NamedKey{"Enter", Key::Enter},       NamedKey{"Escape", Key::Escape},
    NamedKey{"Tab", Key::Tab},       NamedKey{"Backspace", Key::Backspace}, NamedKey{"Delete", Key::Delete},
    NamedKey{"Up", Key::UpArrow},    NamedKey{"Down", Key::DownArrow},    NamedKey{"Left", Key::LeftArrow},
    NamedKey{"Right", Key::RightArrow},
};

}  // namespace

void ButtonKey::Describe(TypeBuilder<ButtonKey>& type) { type.Field("key", &ButtonKey::key); }

// Matches exact case: "e" is no key. Letters and digits are reached by offset, so "C" is Key::A +
// 2; this needs the Key values for A to Z, 0 to 9 and F1 to F12 to be consecutive and in order.
std::optional<Key> ButtonKey::KeyNamed(std::string_view name) {
  if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') return static_cast<Key>(static_cast<int>(Key::A) + (name[0] - 'A'));
  if (name.size() == 1 && name[0] >= '0' && name[0] <= '9')
    return static_cast<Key>(static_cast<int>(Key::Alpha0) + (name[0] - '0'));
  // A lone "F" never gets here, as the letter case has taken it. "F12" reads as 1, then 1 * 10 + 2
  // = 12, and gives F1 + 11; "F0" and "F13" are refused.
  if (name.size() >= 2 && name[0] == 'F') {
    const std::string_view digits = name.substr(1);
    int n = 0;
    for (char c : digits) {
      if (c < '0' || c > '9') return std::nullopt;
      n = n * 10 + (c - '0');
    }
    if (n >= 1 && n <= 12) return static_cast<Key>(static_cast<int>(Key::F1) + n - 1);
    return std::nullopt;
  }
  for (const NamedKey& named : kNamedKeys)
    if (named.name == name) return named.key;
  return std::nullopt;
}

void ButtonKey::Start() {
  // The name is read only here, so changing `key` afterwards has no effect on a component that has
  // started. An unknown name leaves parsed_ empty and Update idle.
  parsed_ = KeyNamed(key);
  if (!parsed_)
    Debug::LogError("ButtonKey on '" + gameObject()->Path() + "': '" + key +
                    "' is not a key (a letter, a digit, F1…F12, Space, Enter, Escape, Tab, Backspace, Delete, Up, "
                    "Down, Left or Right)");
}

void ButtonKey::Update() {
  if (!parsed_ || !Input::GetKeyDown(*parsed_)) return;
  Button* button = GetComponent<Button>();
  if (!button || !button->IsInteractable()) return;
  // Only a button the player can see: not under a switched-off canvas or a panel scaled away.
  const std::optional<UiPlacement> placement = ComputeUiPlacement(*gameObject());
  if (!placement || !placement->shown || placement->screenRect.IsEmpty()) return;
  button->Click();
}

bool KeyHint::IsTouchPlatform() {
  const std::string& platform = Application::platform();
  return platform == "Android" || platform == "iOS";
}

void KeyHint::Awake() {
  if (IsTouchPlatform()) gameObject()->SetActive(false);
}

void TouchOnly::Awake() {
  if (!KeyHint::IsTouchPlatform()) gameObject()->SetActive(false);
}

}  // namespace tiptoe
