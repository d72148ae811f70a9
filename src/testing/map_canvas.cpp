/*
 * A software raster that keeps four bytes per pixel, row by row from the top. Ring is built from
 * Line, Line and Label from FillPolygon, and FillPolygon and Disc set their pixels through Blend.
 * Clipping and transparency are therefore handled in Blend alone, and shapes may reach past the
 * edges.
 */
#include "testing/map_canvas.h"

#include <algorithm>
#include <cmath>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#include <stb/stb_easy_font.h>

namespace tiptoe {

MapCanvas::MapCanvas(int width, int height, Rgba background)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
  for (std::size_t i = 0; i < pixels_.size(); i += 4) {
    pixels_[i] = background.r;
    pixels_[i + 1] = background.g;
    pixels_[i + 2] = background.b;
    pixels_[i + 3] = 255;
  }
}

void MapCanvas::Blend(int x, int y, Rgba c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4];
  const int a = c.a;
  // Green 120 with alpha 150 over 52 gives (120 * 150 + 52 * 105) / 255 = 92. The pixel's own
  // alpha stays at 255.
  p[0] = static_cast<std::uint8_t>((c.r * a + p[0] * (255 - a)) / 255);
  p[1] = static_cast<std::uint8_t>((c.g * a + p[1] * (255 - a)) / 255);
  p[2] = static_cast<std::uint8_t>((c.b * a + p[2] * (255 - a)) / 255);
}

void MapCanvas::FillPolygon(const std::vector<Vector2>& points, Rgba colour) {
  if (points.size() < 3) return;
  float top = points[0].y, bottom = points[0].y;
  for (const Vector2& p : points) {
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  // Scanlines through pixel centres; each crosses a convex outline at most twice.
  for (int y = std::max(0, static_cast<int>(std::floor(top))); y <= std::min(height_ - 1, static_cast<int>(std::ceil(bottom))); ++y) {
    const float cy = static_cast<float>(y) + 0.5f;
    // Starts inside out, so a row that crosses no edge fills nothing.
    float left = 1e9f, right = -1e9f;
    for (std::size_t i = 0; i < points.size(); ++i) {
      Vector2 a = points[i], b = points[(i + 1) % points.size()];
      // One end counts and the other does not, so a corner lying exactly on the scanline is not
      // missed or taken twice by an edge passing through it. Level edges never match, which keeps
      // the division below from being by zero.
      if ((a.y <= cy && b.y > cy) || (b.y <= cy && a.y > cy)) {
        const float x = a.x + (cy - a.y) / (b.y - a.y) * (b.x - a.x);
        left = std::min(left, x);
        right = std::max(right, x);
      }
    }
    // Fills pixels whose centres lie in the span: from 2.0 to 5.0 that is 2, 3 and 4.
    for (int x = static_cast<int>(std::ceil(left - 0.5f)); x <= static_cast<int>(std::floor(right - 0.5f)); ++x) Blend(x, y, colour);
  }
}

void MapCanvas::Line(Vector2 from, Vector2 to, float thickness, Rgba colour) {
  Vector2 d = to - from;
  const float length = std::hypot(d.x, d.y);
  // Too short to give a direction; dividing by the length would blow up, so a dot stands in.
  if (length < 1e-3f) {
    Disc(from, thickness * 0.5f, colour);
    return;
  }
  const Vector2 n = Vector2{-d.y, d.x} / length * (thickness * 0.5f);
  FillPolygon({from + n, to + n, to - n, from - n}, colour);
}

void MapCanvas::Disc(Vector2 centre, float radius, Rgba colour) {
  for (int y = static_cast<int>(centre.y - radius - 1); y <= static_cast<int>(centre.y + radius + 1); ++y)
    for (int x = static_cast<int>(centre.x - radius - 1); x <= static_cast<int>(centre.x + radius + 1); ++x)
      if (std::hypot(static_cast<float>(x) + 0.5f - centre.x, static_cast<float>(y) + 0.5f - centre.y) <= radius) Blend(x, y, colour);
}

void MapCanvas::Ring(Vector2 centre, float radius, float thickness, Rgba colour) {
  // Large rings get more segments: at radius 100 there are 100, each about 6.3 pixels long.
  const int steps = std::max(24, static_cast<int>(radius));
  for (int i = 0; i < steps; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(steps);
    const float b = 6.2831853f * static_cast<float>(i + 1) / static_cast<float>(steps);
    Line(centre + radius * Vector2{std::cos(a), std::sin(a)}, centre + radius * Vector2{std::cos(b), std::sin(b)}, thickness, colour);
  }
}

void MapCanvas::Label(Vector2 at, const std::string& text, float scale, Rgba colour) {
  // Shared by all calls, so labels must be drawn one at a time. A quad takes 64 bytes, so 937 fit,
  // and text beyond that is cut off.
  static char buffer[60000];
  // The font function takes a non-const char pointer, hence the copy.
  std::string copy = text;
  const int quads = stb_easy_font_print(0, 0, copy.data(), nullptr, buffer, sizeof buffer);
  // Each vertex: x, y, z (floats) and a colour (4 bytes): 16 bytes, four per quad.
  for (int q = 0; q < quads; ++q) {
    std::vector<Vector2> corners;
    for (int v = 0; v < 4; ++v) {
      const float* xyz = reinterpret_cast<const float*>(buffer + (q * 4 + v) * 16);
      corners.push_back(at + Vector2{xyz[0], xyz[1]} * scale);
    }
    FillPolygon(corners, colour);
  }
}

bool MapCanvas::SavePng(const std::filesystem::path& file) const {
  return stbi_write_png(file.string().c_str(), width_, height_, 4, pixels_.data(), width_ * 4) != 0;
}

}  // namespace tiptoe
