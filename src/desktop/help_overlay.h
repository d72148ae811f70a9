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

}  // namespace tiptoe
