#pragma once
// What a UI sprite name draws. There is no sprite art: each name maps onto a procedural shape
// drawn by the UI shader, first by exact name, then by the words in the name ("CloseButton" has
// "close" and "button"; the first word with a shape wins, in the table's order of priority),
// else a rounded panel. An empty name is a plain rectangle, as the UI model says.

#include <string>
#include <string_view>
#include <vector>

namespace tiptoe {

// The numbers are the UI shader's shape codes.
enum class SpriteShape {
  Rect = 0, RoundedRect, Circle, Ring, Outline, Cross, Check, Triangle, Star, Bulb, Vignette, Pause, Menu, Gear,
};

struct SpriteStyle {
  SpriteShape shape = SpriteShape::RoundedRect;
  float corner = 0.12f;     // rounded corners: radius as a share of the shorter side
  float thickness = 0.12f;  // rings, outlines and strokes: width as a share of the shorter side
  int quarterTurns = 0;     // triangles point right, turned anticlockwise this many times
  bool operator==(const SpriteStyle&) const = default;
};

SpriteStyle StyleForSprite(std::string_view spriteName);

// "CloseButton_2" → {"close", "button", "2"}: lower case, split at case changes and non-letters.
std::vector<std::string> SpriteNameWords(std::string_view spriteName);

}  // namespace tiptoe
