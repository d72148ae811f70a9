#pragma once
// The material patterns as small tiling pictures, made once at start-up from the same recipes the
// shader once ran per pixel: wood planks, tiles, wallpaper, carpet, brick and grass. Each is a
// brightness (and slight tint) multiplier of the material's colour, stored halved (128 = ×1), for
// one repeat of the pattern in world units. The GPU then samples them with mipmaps: a pattern
// costs a pixel one texture read instead of dozens of operations, and far seams blur instead of
// shimmering.

#include <cstdint>
#include <vector>

#include "platform/math/types.h"
#include "platform/render/mesh_renderer.h"

namespace tiptoe {

inline constexpr int kPatternSize = 256;  // texels across each picture
inline constexpr int kPatternLayers = 6;  // WoodPlanks … Grass: layer = pattern − 1

struct PatternImage {
  MaterialPattern pattern = MaterialPattern::WoodPlanks;
  Vector2 period{1, 1};             // world units one repeat covers, across and up the face
  std::vector<std::uint8_t> rgba;   // kPatternSize × kPatternSize, rows bottom first
  // The multiplier at texel (x, y): rgb / 128.
  Vector3 At(int x, int y) const;
};

// The six pictures, in layer order.
std::vector<PatternImage> BuildPatternImages();

}  // namespace tiptoe
