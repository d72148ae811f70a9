#pragma once
// The F1 help: a panel over the game listing the desktop's keys.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/render/render_scene.h"

namespace tiptoe {

// The panel and its text, centred on a screen of that many pixels; F12's folder is named.
std::vector<UiElement> HelpOverlay(int width, int height, const std::filesystem::path& screenshotFolder);

// A one-line notice along the bottom of the screen ("Screenshot saved to …").
std::vector<UiElement> NoticeOverlay(int width, int height, const std::string& text);

// What the top of the screen says while Tab's mouse look is on: clicks then turn the view instead
// of pressing buttons, which would look like a broken menu if nothing said so.
inline constexpr const char* kLookModeText = "Mouse look: clicks don't press buttons. Tab or Escape to leave";

// A one-line badge along the top of the screen.
std::vector<UiElement> BadgeOverlay(int width, int height, const std::string& text);

}  // namespace tiptoe
