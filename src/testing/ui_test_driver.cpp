/*
 * Drives the UI by feeding pointer, text and key states to InputFeed and stepping the engine after
 * each change, so that the game sees every state in a frame of its own. Place resolves a path to a
 * screen rectangle and logs why it could not; the other helpers build on it and fail before
 * feeding any input. Each helper that presses also releases, so the next one starts with the
 * pointer up.
 */
#include "testing/ui_test_driver.h"

#include <algorithm>
#include <string>

#include "platform/frame/engine.h"
#include "platform/input/input_feed.h"
#include "platform/log/debug_log.h"
#include "platform/objects/game_object.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_layout.h"

namespace tiptoe {
namespace {

std::optional<UiPlacement> Place(std::string_view path) {
  GameObject* object = GameObject::Find(path);
  if (!object) {
    Debug::LogError("UI test: no active object '" + std::string(path) + "'");
    return std::nullopt;
  }
  auto placement = ComputeUiPlacement(*object);
  if (!placement) Debug::LogError("UI test: '" + std::string(path) + "' is not under a canvas");
  return placement;
}

void Frame(double seconds) { Engine::Current().Step(seconds); }

}  // namespace

std::optional<Vector2> UiScreenCentre(std::string_view path) {
  const auto placement = Place(path);
  if (!placement) return std::nullopt;
  return placement->screenRect.center();
}

bool ClickButton(std::string_view path, double frameSeconds) {
  const auto centre = UiScreenCentre(path);
  if (!centre) return false;
  InputFeed::SetPointer(*centre, true);
  Frame(frameSeconds);
  InputFeed::SetPointer(*centre, false);
  Frame(frameSeconds);
  return true;
}

bool DragSlider(std::string_view path, float fraction, double frameSeconds) {
  const auto placement = Place(path);
  if (!placement) return false;
  // Find cannot fail here: Place has just found the same path and no frame has run since.
  const Slider* slider = GameObject::Find(path)->GetComponent<Slider>();
  if (!slider) {
    Debug::LogError("UI test: '" + std::string(path) + "' has no Slider");
    return false;
  }
  const Rect& r = placement->screenRect;
  const float y = r.center().y;
  // Maps a fraction of the width to a screen point at mid-height. With x = 100 and width = 200,
  // 0.25 gives 150 and 1.5 is clamped to 300. A slider at its maximum is pressed at 0.999, which
  // is 299.8, since 300 is already outside.
  auto at = [&](float f) { return Vector2{r.x + std::clamp(f, 0.0f, 1.0f) * r.width, y}; };
  // The press must land inside the (half-open) rectangle; the drag may go anywhere.
  InputFeed::SetPointer(at(std::min(slider->normalizedValue(), 0.999f)), true);
  Frame(frameSeconds);
  InputFeed::SetPointer(at(fraction), true);
  Frame(frameSeconds);
  InputFeed::SetPointer(at(fraction), false);
  Frame(frameSeconds);
  return true;
}

bool EnterText(std::string_view path, std::string_view text, double frameSeconds) {
  // A field that cannot be found ends the call here, before any text is fed.
  if (!ClickButton(path, frameSeconds)) return false;
  InputFeed::AddText(text);
  Frame(frameSeconds);
  InputFeed::SetKey(Key::Enter, true);
  Frame(frameSeconds);
  InputFeed::SetKey(Key::Enter, false);
  Frame(frameSeconds);
  return true;
}

}  // namespace tiptoe
