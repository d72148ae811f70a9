#pragma once
// The desktop settings a player chooses in the game's settings panel, kept in the preferences:
// the panel writes them, the desktop front end applies them at start and as soon as they change.

#include <string_view>

namespace tiptoe {

struct DisplayPreferences {
  static constexpr std::string_view kMouseSensitivity = "desktop_mouse_sensitivity";  // text, "1.25"
  static constexpr std::string_view kInvertLook = "desktop_invert_look";              // integer 0 / 1
  static constexpr std::string_view kFullscreen = "desktop_fullscreen";               // integer 0 / 1
  static constexpr std::string_view kVsync = "desktop_vsync";                         // integer 0 / 1
  static constexpr float kMinSensitivity = 0.1f, kMaxSensitivity = 5;

  float mouseSensitivity = 1;  // look pixels per pixel of mouse movement
  bool invertLook = false;     // mouse up looks down
  bool fullscreen = false;
  bool vsync = true;

  // The stored values over `defaults`: a value that is absent or unreadable keeps its default,
  // and the sensitivity is clamped to kMinSensitivity…kMaxSensitivity.
  static DisplayPreferences Read(const DisplayPreferences& defaults);
  // Stores all four and flushes the store.
  void Write() const;

  bool operator==(const DisplayPreferences&) const = default;
};

}  // namespace tiptoe
