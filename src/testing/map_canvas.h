#pragma once
// A small RGBA raster for level plans: filled shapes, lines, circles and a tiny built-in font,
// written out as a PNG.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/math/types.h"

namespace tiptoe {

struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;
};

class MapCanvas {
 public:
  MapCanvas(int width, int height, Rgba background);
  int width() const { return width_; }
  int height() const { return height_; }

  void Blend(int x, int y, Rgba colour);
  // A convex polygon (pixel coordinates).
  void FillPolygon(const std::vector<Vector2>& points, Rgba colour);
  void Line(Vector2 from, Vector2 to, float thickness, Rgba colour);
  void Disc(Vector2 centre, float radius, Rgba colour);
  void Ring(Vector2 centre, float radius, float thickness, Rgba colour);
  // Text at `at` (top-left), `scale` pixels per font unit.
  void Label(Vector2 at, const std::string& text, float scale, Rgba colour);

  bool SavePng(const std::filesystem::path& file) const;

 private:
  int width_, height_;
  std::vector<std::uint8_t> pixels_;
};

}  // namespace tiptoe
