#pragma once
// How front ends and tests hand raw input to the running engine. Calls may come at any time
// between frames; the next frame's start turns them into what Input reports (edges included).
// Positions are screen pixels with the origin at the bottom-left corner (front ends whose
// windows count from the top flip y).

#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

#include "platform/input/key.h"
#include "platform/input/touch.h"
#include "platform/math/types.h"

namespace tiptoe {

class InputFeed {
 public:
  // The mouse: where it is and whether the left button is down.
  static void SetPointer(Vector2 position, bool held);
  // Buttons 1 (right) and 2 (middle); 0 is the left button, as in SetPointer.
  static void SetMouseButton(int button, bool held);
  static void SetKey(Key key, bool held);
  // Characters typed (UTF-8); they reach Input::inputString() in the next frame only.
  static void AddText(std::string_view utf8);
  // Every finger down right now; an empty list lifts them all.
  static void SetTouches(std::span<const TouchPoint> touches);
  static void SetTouches(std::initializer_list<TouchPoint> touches);
  // A stick's walk axis (x right, y forward, -1…1); it stays until set again.
  static void SetMoveAxis(Vector2 axis);
  // Total pointer look movement (pixels) since the last frame; read by the next frame only.
  static void SetLookDelta(Vector2 delta);
};

}  // namespace tiptoe
