#include "desktop/render/pattern_textures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

namespace tiptoe {
namespace {

// A repeatable hash of an integer cell, 0…1.
float Hash(int x, int y, int salt = 0) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                    static_cast<std::uint32_t>(salt) * 2147483647u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFF);
}

// The index of the cell of `size` that v falls in, wrapped into 0…count−1, so that hashes of
// cells repeat with the picture.
int Cell(float v, float size, int count) {
  const int i = static_cast<int>(std::floor(v / size)) % count;
  return i < 0 ? i + count : i;
}

// How far (in world units) a point is from the nearest line of a grid of cells `cell` wide.
float SeamDistance(float p, float cell) {
  const float f = p / cell - std::floor(p / cell);
  return std::min(f, 1 - f) * cell;
}

// A seam `width` wide with a soft edge of about one texel.
float Seam(float distance, float width, float texel) { return std::clamp((distance - width) / texel + 0.5f, 0.0f, 1.0f); }

using Recipe = std::function<Vector3(float x, float y, float texel)>;

// Planks 0.18 wide and 1.2 long, each row's joints shifted, each plank its own shade, with grain.
Vector3 Wood(float x, float y, float texel) {
  const int row = Cell(y, 0.18f, 8);
  const float shifted = x + 0.3f * static_cast<float>(row % 4);
  const float shade = 0.82f + 0.3f * Hash(Cell(shifted, 1.2f, 2), row);
  // Whole waves per repeat (32 across the rows, 3 along the planks), so the picture tiles.
  constexpr float kTau = 2 * std::numbers::pi_v<float>;
  const float grain = 0.94f + 0.06f * std::sin(y * kTau * 32 / 1.44f + std::sin(shifted * kTau * 3 / 2.4f + static_cast<float>(row)) * 2.5f);
  const float seams = Seam(SeamDistance(shifted, 1.2f), 0.006f, texel) * Seam(SeamDistance(y, 0.18f), 0.006f, texel);
  const float v = shade * grain * (0.55f + 0.45f * seams);
  return {v, v * 0.98f, v * 0.95f};
}

// 0.4 tiles, each slightly its own shade, in pale grout.
Vector3 Tiles(float x, float y, float texel) {
  const float shade = 0.92f + 0.12f * Hash(Cell(x, 0.4f, 2), Cell(y, 0.4f, 2), 1);
  const float seams = Seam(SeamDistance(x, 0.4f), 0.008f, texel) * Seam(SeamDistance(y, 0.4f), 0.008f, texel);
  const float v = 1.3f + (shade - 1.3f) * seams;
  return {v, v, v};
}

// Soft vertical stripes with a small diamond print.
Vector3 Wallpaper(float x, float y, float) {
  const float stripe = Cell(x, 0.15f, 2) == 0 ? 1.0f : 0.9f;
  const float dx = std::abs(x / 0.15f - std::floor(x / 0.15f) - 0.5f), dy = std::abs(y / 0.15f - std::floor(y / 0.15f) - 0.5f);
  const float print = dx + dy < 0.15f ? 0.94f : 1.0f;
  return Vector3{1, 1, 1} * (stripe * print);
}

// A fine weave of tiny tufts.
Vector3 Carpet(float x, float y, float) {
  const float tuft = Hash(Cell(x, 0.015f, 20), Cell(y, 0.015f, 20), 2);
  constexpr float kWave = 2 * std::numbers::pi_v<float> * 20 / 0.3f;  // 20 waves per repeat
  const float weave = 0.96f + 0.04f * std::sin(x * kWave) * std::sin(y * kWave);
  return Vector3{1, 1, 1} * ((0.86f + 0.2f * tuft) * weave);
}

// 0.23 × 0.075 bricks, every other course shifted by half, in grey mortar.
Vector3 Brick(float x, float y, float texel) {
  const int course = Cell(y, 0.075f, 2);
  const float shifted = x + static_cast<float>(course) * 0.115f;
  const float shade = 0.8f + 0.3f * Hash(Cell(shifted, 0.23f, 2), course, 3);
  const float seams = Seam(SeamDistance(shifted, 0.23f), 0.006f, texel) * Seam(SeamDistance(y, 0.075f), 0.006f, texel);
  // Mortar lifts the red towards grey: more green and blue than the brick itself.
  const Vector3 mortar{0.8f, 1.4f, 1.5f};
  return mortar + (Vector3{shade, shade, shade} - mortar) * seams;
}

// Blotches of lighter and darker green at two sizes.
Vector3 Grass(float x, float y, float) {
  const float large = Hash(Cell(x, 0.9f, 2), Cell(y, 0.9f, 2), 4);
  const float small = Hash(Cell(x, 0.05f, 36), Cell(y, 0.05f, 36), 5);
  return Vector3{1, 1, 1} * ((0.75f + 0.3f * large) * (0.85f + 0.3f * small));
}

struct Kind {
  MaterialPattern pattern;
  Vector2 period;  // whole repeats of the recipe, so the picture tiles without a seam
  Vector2 offset;  // where the picture starts: inside a cell, so its edges fall on no seam line
  Recipe recipe;
};

std::uint8_t Channel(float multiplier) { return static_cast<std::uint8_t>(std::clamp(multiplier * 128.0f + 0.5f, 0.0f, 255.0f)); }

}  // namespace

Vector3 PatternImage::At(int x, int y) const {
  const std::size_t i = (static_cast<std::size_t>(y) * kPatternSize + static_cast<std::size_t>(x)) * 4;
  return Vector3{static_cast<float>(rgba[i]), static_cast<float>(rgba[i + 1]), static_cast<float>(rgba[i + 2])} / 128.0f;
}

std::vector<PatternImage> BuildPatternImages() {
  // Periods: wood 2 plank lengths by 8 rows (shades repeat every 2 planks, shifts every 4 rows);
  // tiles 2 × 2; wallpaper one stripe pair; carpet and grass a few cells of their noise; brick
  // 2 bricks by 2 courses.
  const Kind kinds[kPatternLayers] = {
      {MaterialPattern::WoodPlanks, {2.4f, 1.44f}, {0.15f, 0.09f}, Wood},
      {MaterialPattern::Tiles, {0.8f, 0.8f}, {0.2f, 0.2f}, Tiles},
      {MaterialPattern::Wallpaper, {0.3f, 0.3f}, {0.075f, 0.075f}, Wallpaper},
      {MaterialPattern::Carpet, {0.3f, 0.3f}, {0.0075f, 0.0075f}, Carpet},
      {MaterialPattern::Brick, {0.46f, 0.15f}, {0.0575f, 0.0375f}, Brick},
      {MaterialPattern::Grass, {1.8f, 1.8f}, {0.025f, 0.025f}, Grass},
  };
  std::vector<PatternImage> images;
  for (const Kind& kind : kinds) {
    PatternImage image;
    image.pattern = kind.pattern;
    image.period = kind.period;
    image.rgba.resize(static_cast<std::size_t>(kPatternSize) * kPatternSize * 4);
    const float texel = kind.period.x / kPatternSize;
    for (int y = 0; y < kPatternSize; ++y)
      for (int x = 0; x < kPatternSize; ++x) {
        const float wx = kind.offset.x + (static_cast<float>(x) + 0.5f) * kind.period.x / kPatternSize;
        const float wy = kind.offset.y + (static_cast<float>(y) + 0.5f) * kind.period.y / kPatternSize;
        const Vector3 m = kind.recipe(wx, wy, texel);
        std::uint8_t* out = &image.rgba[(static_cast<std::size_t>(y) * kPatternSize + static_cast<std::size_t>(x)) * 4];
        out[0] = Channel(m.x);
        out[1] = Channel(m.y);
        out[2] = Channel(m.z);
        out[3] = 255;
      }
    images.push_back(std::move(image));
  }
  return images;
}

}  // namespace tiptoe
