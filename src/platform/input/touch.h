#pragma once
// Touches as the game reads them each frame, and as front ends report them.

#include "platform/math/types.h"

namespace tiptoe {

// Screen positions are pixels with the origin at the bottom-left corner, x right, y up.
struct TouchPoint {
  int id = 0;  // stable for as long as the finger stays down
  Vector2 position{0, 0};
};

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
  int fingerId = 0;
  Vector2 position{0, 0};
  Vector2 deltaPosition{0, 0};  // pixels moved since the last frame (zero when it began)
  TouchPhase phase = TouchPhase::Began;
};

}  // namespace tiptoe
