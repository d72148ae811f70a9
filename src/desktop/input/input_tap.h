#pragma once
// Whoever wants to know what the front end fed the engine, as it feeds it: a recorder of the run,
// for one. Each call comes right after the matching InputFeed call, before the frame that reads
// it; positions are drawable pixels from the bottom-left, as InputFeed takes them.

#include <span>
#include <string_view>

#include "platform/input/key.h"
#include "platform/input/touch.h"
#include "platform/math/types.h"

namespace tiptoe {

class InputTap {
 public:
  virtual ~InputTap() = default;
  virtual void Pointer(Vector2 position, bool held) = 0;
  virtual void MouseButton(int button, bool held) = 0;
  virtual void KeyState(Key key, bool held) = 0;
  virtual void Text(std::string_view utf8) = 0;
  virtual void Touches(std::span<const TouchPoint> touches) = 0;
  virtual void Move(Vector2 axis) = 0;   // every frame, changed or not
  virtual void Look(Vector2 delta) = 0;  // every frame, zero or not
  // The drawable size the positions are measured in, whenever the window reports it.
  virtual void Screen(int width, int height) = 0;
};

}  // namespace tiptoe
