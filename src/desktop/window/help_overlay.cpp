/*
 * Builds the elements the front end lays over the game: the help panel, a badge near the top and a
 * notice near the bottom. Each builder works only from its arguments and returns the dark backing
 * first, then the labels that sit on it. Measures are meant for a screen 720 lines high and
 * multiplied by a scale kept between 0.5 and 3. Rectangles count y upwards from the bottom edge.
 */
#include "desktop/window/help_overlay.h"

#include <algorithm>

namespace tiptoe {
namespace {

struct HelpLine {
  const char* keys;
  const char* what;
};

// Each entry becomes one line in both columns, so neither string may contain a line break. The
// empty entry leaves a blank line before the gamepad's part.
constexpr HelpLine kLines[] = {
    {"W A S D, arrows", "walk"},
    {"Right mouse button held", "look around"},
    {"Tab", "mouse look on or off (Esc ends it too)"},
    {"Left click", "press buttons"},
    {"Esc", "back, pause"},
    {"F1", "show or hide this help"},
    {"F12", "save a screenshot"},
    {"", ""},
    {"Gamepad left stick", "walk"},
    {"Gamepad right stick", "look around"},
    {"Gamepad A", "click the hovered button (or the centre)"},
    {"Gamepad B, Start", "Esc"},
};

UiElement Panel(Rect r, Color c, const char* sprite) {
  UiElement e;
  e.kind = UiElement::Kind::Image;
  e.screenRect = r;
  e.color = c;
  e.sprite = sprite;
  return e;
}

UiElement Label(Rect r, std::string text, float size, TextAnchor alignment) {
  UiElement e;
  e.kind = UiElement::Kind::Text;
  e.screenRect = r;
  e.color = {0.92f, 0.93f, 0.96f, 1};
  e.text = std::move(text);
  e.fontSize = size;
  e.alignment = alignment;
  return e;
}

}  // namespace

std::vector<UiElement> HelpOverlay(int width, int height, const std::filesystem::path& screenshotFolder) {
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  // Sized for 720 lines and scaled with the screen, never past its edges.
  const float scale = std::clamp(h / 720.0f, 0.5f, 3.0f);
  // At 1920x1080 the scale is 1.5, giving a panel of 1050 by 585 with its left edge at 435. A
  // screen 320 wide and 720 high limits the width to 300, which leaves 10 pixels on either side.
  const float panelW = std::min(w - 20, 700 * scale), panelH = std::min(h - 20, 390 * scale);
  const Rect panel{(w - panelW) / 2, (h - panelH) / 2, panelW, panelH};
  const float margin = 28 * scale;
  const float size = 17 * scale;
  std::string keys = "<color=#ffd27a>Keys</color>\n";
  // Starts with an empty line to stay level with the heading in the other column.
  std::string what = "\n";
  for (const HelpLine& line : kLines) {
    keys += std::string(line.keys) + "\n";
    what += std::string(line.what) + "\n";
  }
  const Rect body{panel.x + margin, panel.y + margin, panel.width - 2 * margin, panel.height - 2 * margin};
  const float keyWidth = body.width * 0.4f;
  return {Panel({0, 0, w, h}, {0, 0, 0, 0.45f}, ""),
          Panel(panel, {0.06f, 0.07f, 0.1f, 0.94f}, "Panel"),
          Label({body.x, body.y, keyWidth, body.height}, keys, size, TextAnchor::UpperLeft),
          Label({body.x + keyWidth, body.y, body.width - keyWidth, body.height}, what, size, TextAnchor::UpperLeft),
          Label(body, "Screenshots go to " + screenshotFolder.string(), size * 0.85f, TextAnchor::LowerLeft)};
}

std::vector<UiElement> BadgeOverlay(int width, int height, const std::string& text) {
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  const float scale = std::clamp(h / 720.0f, 0.5f, 3.0f);
  // At 1280x720 this is 640 by 30 at x 320, y 676, so its upper edge is 14 pixels below the top.
  const Rect bar{w * 0.25f, h - 44 * scale, w * 0.5f, 30 * scale};
  return {Panel(bar, {0.05f, 0.05f, 0.08f, 0.75f}, "Badge"), Label(bar, text, 14 * scale, TextAnchor::MiddleCenter)};
}

std::vector<UiElement> NoticeOverlay(int width, int height, const std::string& text) {
  const float w = static_cast<float>(width);
  const float scale = std::clamp(static_cast<float>(height) / 720.0f, 0.5f, 3.0f);
  // At 1280x720 this is 768 by 36 at x 256, 16 pixels above the bottom.
  const Rect bar{w * 0.2f, 16 * scale, w * 0.6f, 36 * scale};
  return {Panel(bar, {0.05f, 0.05f, 0.08f, 0.85f}, "Bar"), Label(bar, text, 16 * scale, TextAnchor::MiddleCenter)};
}

}  // namespace tiptoe
