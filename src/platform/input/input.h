#pragma once
// What the game reads of the player's input this frame. Everything here is the frame's view,
// fixed at the start of the frame (see InputSystem): "held" is true for every frame a button or
// key is down, "down"/"pressed" only in the frame it went down, "up" only in the frame it went up.
// Screen positions are pixels with the origin at the bottom-left corner, x right, y up.

#include <string>
#include <string_view>
#include <vector>

#include "platform/input/key.h"
#include "platform/input/touch.h"
#include "platform/math/types.h"

namespace tiptoe {

class Input {
 public:
  // Button 0 is the primary pointer: the left mouse button or any touch; 1 and 2 are the right
  // and middle mouse buttons. Other numbers read false.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  // The primary pointer: the mouse, or the first finger while one is down (and where the last
  // finger lifted afterwards).
  static Vector2 mousePosition();

  static int touchCount();
  // The touch at index 0…touchCount()-1; out of range logs an error and returns an ended touch.
  static Touch GetTouch(int index);
  static const std::vector<Touch>& touches();

  static bool GetKey(Key key);
  static bool GetKeyDown(Key key);
  static bool GetKeyUp(Key key);

  // Text typed since the last frame (UTF-8), for focused input fields.
  static const std::string& inputString();

  // Walking: x right, y forward, each -1…1 and the vector at most length 1 (keys WASD and arrows,
  // a stick, touch joysticks).
  static Vector2 moveAxis();
  // Looking: pointer or finger movement this frame in pixels, x right, y up.
  static Vector2 lookDelta();
  // The same by the names the game uses: "Horizontal", "Vertical" (move), "Mouse X", "Mouse Y"
  // (look). An unknown name logs an error and reads 0.
  static float GetAxis(std::string_view name);
};

}  // namespace tiptoe
