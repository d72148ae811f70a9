/*
 * Gives the game a static, read-only view of the current InputSystem. Each call looks the system
 * up and passes on the state it holds; nothing is stored here, so repeated reads don't use up a
 * press or a look delta.
 */
#include "platform/input/input.h"

#include "platform/input/input_system.h"
#include "platform/log/debug_log.h"

namespace tiptoe {

bool Input::GetMouseButton(int button) { return InputSystem::Current().Button(button).held; }
bool Input::GetMouseButtonDown(int button) { return InputSystem::Current().Button(button).pressed; }
bool Input::GetMouseButtonUp(int button) { return InputSystem::Current().Button(button).released; }
Vector2 Input::mousePosition() { return InputSystem::Current().PointerPosition(); }

int Input::touchCount() { return static_cast<int>(InputSystem::Current().Touches().size()); }

Touch Input::GetTouch(int index) {
  const auto& all = InputSystem::Current().Touches();
  // Compared as signed numbers, so a negative index is caught before the cast below would turn it
  // into a huge one. With no touches, every index is out of range.
  if (index < 0 || index >= static_cast<int>(all.size())) {
    Debug::LogError("Touch index " + std::to_string(index) + " is out of range (" + std::to_string(all.size()) +
                    " touches)");
    // The id -1 and the Ended phase let a caller that goes on with the result see a finger that is
    // no longer down.
    return Touch{-1, {0, 0}, {0, 0}, TouchPhase::Ended};
  }
  return all[static_cast<std::size_t>(index)];
}

const std::vector<Touch>& Input::touches() { return InputSystem::Current().Touches(); }

bool Input::GetKey(Key key) { return InputSystem::Current().KeyState(key).held; }
bool Input::GetKeyDown(Key key) { return InputSystem::Current().KeyState(key).pressed; }
bool Input::GetKeyUp(Key key) { return InputSystem::Current().KeyState(key).released; }

const std::string& Input::inputString() { return InputSystem::Current().Text(); }

Vector2 Input::moveAxis() { return InputSystem::Current().MoveAxis(); }
Vector2 Input::lookDelta() { return InputSystem::Current().LookDelta(); }

float Input::GetAxis(std::string_view name) {
  // Names must match exactly, including case and the space in "Mouse X".
  if (name == "Horizontal") return moveAxis().x;
  if (name == "Vertical") return moveAxis().y;
  if (name == "Mouse X") return lookDelta().x;
  if (name == "Mouse Y") return lookDelta().y;
  Debug::LogError("Unknown input axis '" + std::string(name) + "'");
  return 0;
}

}  // namespace tiptoe
