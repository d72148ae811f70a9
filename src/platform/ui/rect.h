#pragma once
// An axis-aligned rectangle: its lower-left corner and its size. UI rectangles use it in screen
// pixels (origin bottom-left, y up) and in canvas units.

#include <algorithm>

#include "platform/math/types.h"
#include "platform/objects/field_type.h"

namespace tiptoe {

struct Rect {
  static constexpr const char* kRecordName = "Rect";
  static void DescribeRecord(RecordBuilder<Rect>& r) {
    r.Field("x", &Rect::x).Field("y", &Rect::y).Field("width", &Rect::width).Field("height", &Rect::height);
  }

  float x = 0, y = 0, width = 0, height = 0;

  // From two corners in any order.
  static Rect FromCorners(Vector2 a, Vector2 b) {
    const Vector2 lo = glm::min(a, b), hi = glm::max(a, b);
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  }

  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vector2 min() const { return {x, y}; }
  Vector2 max() const { return {x + width, y + height}; }
  Vector2 size() const { return {width, height}; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool IsEmpty() const { return width <= 0 || height <= 0; }
  // Half-open, so an empty rectangle contains nothing.
  bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }

  bool operator==(const Rect&) const = default;
};

}  // namespace tiptoe
