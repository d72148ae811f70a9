#pragma once
// Desktop habits for on-screen buttons. A ButtonKey presses its object's Button when its key goes
// down, as a click would, while the button is shown and interactable. A KeyHint is the small key
// label beside a button ("E", "Space"): shown where there is a keyboard, hidden on touch devices,
// where the button is pressed directly. A TouchOnly object is shown on touch devices only.

#include <optional>
#include <string>
#include <string_view>

#include "platform/input/key.h"
#include "platform/objects/component.h"

namespace tiptoe {

class ButtonKey : public Component {
 public:
  static constexpr const char* kTypeName = "ButtonKey";
  static void Describe(TypeBuilder<ButtonKey>& type);

  std::string key;  // a key's name: "E", "Space", "Enter", "Escape", "F1"…

  // The key of that name, or nullopt.
  static std::optional<Key> KeyNamed(std::string_view name);

  void Start() override;
  void Update() override;

 private:
  std::optional<Key> parsed_;
};

class KeyHint : public Component {
 public:
  static constexpr const char* kTypeName = "KeyHint";
  static void Describe(TypeBuilder<KeyHint>&) {}

  // True on the platforms that have no keyboard to speak of.
  static bool IsTouchPlatform();

  void Awake() override;
};

// The other way round: on-screen touch controls (the joystick) stay hidden where there is a
// keyboard, since nothing but a finger can drive them.
class TouchOnly : public Component {
 public:
  static constexpr const char* kTypeName = "TouchOnly";
  static void Describe(TypeBuilder<TouchOnly>&) {}

  void Awake() override;
};

}  // namespace tiptoe
