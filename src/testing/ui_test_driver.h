#pragma once
// Plays the UI as a player would, through Input and the running engine's frames: for unit tests
// now and scenario tests later. Each helper finds its element by path (GameObject::Find, so
// only active objects), returns false with an error line when it cannot, and otherwise acts
// where the element is on screen now, whether or not something covers it or it can react.

#include <optional>
#include <string_view>

#include "platform/math/types.h"

namespace tiptoe {

inline constexpr double kUiTestFrame = 1.0 / 60.0;

// The centre of the element's screen rectangle; nullopt (and an error) for a missing or non-UI
// object.
std::optional<Vector2> UiScreenCentre(std::string_view path);

// Presses at the element's centre for one frame and releases there the next: two frames.
bool ClickButton(std::string_view path, double frameSeconds = kUiTestFrame);

// Presses on the slider at its current value, drags to `fraction` (0 left … 1 right) of its
// width and releases there: three frames.
bool DragSlider(std::string_view path, float fraction, double frameSeconds = kUiTestFrame);

// Clicks the field, types the text in one frame, then presses Enter: five frames.
bool EnterText(std::string_view path, std::string_view text, double frameSeconds = kUiTestFrame);

}  // namespace tiptoe
