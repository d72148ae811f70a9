/*
 * Passes raw input from front ends and tests to the current InputSystem, which keeps it; no state
 * is held here, so an input system must exist before the first call.
 */
#include "platform/input/input_feed.h"

#include "platform/input/input_system.h"

namespace tiptoe {

void InputFeed::SetPointer(Vector2 position, bool held) { InputSystem::Current().FeedPointer(position, held); }
void InputFeed::SetMouseButton(int button, bool held) { InputSystem::Current().FeedMouseButton(button, held); }
void InputFeed::SetKey(Key key, bool held) { InputSystem::Current().FeedKey(key, held); }
void InputFeed::AddText(std::string_view utf8) { InputSystem::Current().FeedText(utf8); }
void InputFeed::SetTouches(std::span<const TouchPoint> touches) { InputSystem::Current().FeedTouches(touches); }
// The list's array lives only as long as the call, so the span made from it is valid just during
// FeedTouches.
void InputFeed::SetTouches(std::initializer_list<TouchPoint> touches) {
  InputSystem::Current().FeedTouches(std::span<const TouchPoint>(touches.begin(), touches.size()));
}
void InputFeed::SetMoveAxis(Vector2 axis) { InputSystem::Current().FeedMoveAxis(axis); }
void InputFeed::SetLookDelta(Vector2 delta) { InputSystem::Current().FeedLookDelta(delta); }

}  // namespace tiptoe
