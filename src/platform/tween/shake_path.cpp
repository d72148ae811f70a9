/*
 * Builds a shake as a list of random offsets with the fraction at which each is reached, then
 * blends between neighbours when sampled. MakeShakePath lays out the end fractions first, then
 * derives each direction from the one before. Sampling only reads the finished path and draws no
 * random numbers, so a path can be replayed.
 */
#include "platform/tween/shake_path.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/tween/ease.h"

namespace tiptoe {
namespace {

// Three normal samples favour no direction once normalised. A near-zero vector is drawn again,
// since it has no usable direction.
Vector3 RandomDirection(std::mt19937& random) {
  std::normal_distribution<float> normal(0.0f, 1.0f);
  for (;;) {
    const Vector3 v{normal(random), normal(random), normal(random)};
    const float length = glm::length(v);
    if (length > 1e-4f) return v / length;
  }
}

// Roughly back the way the shake came, strayed by up to `randomness` degrees.
Vector3 NextDirection(const Vector3& previous, float randomness, std::mt19937& random) {
  // The cross product is perpendicular to the previous direction, but vanishes when the random one
  // is parallel to it, hence the repeated draw.
  Vector3 axis{0, 0, 0};
  while (glm::length(axis) < 1e-3f) axis = glm::cross(previous, RandomDirection(random));
  std::uniform_real_distribution<float> angle(-randomness, randomness);
  return glm::angleAxis(glm::radians(angle(random)), glm::normalize(axis)) * -previous;
}

// Keeps the direction on the axes that may move, so a shake about one axis still swings fully.
Vector3 OntoMovingAxes(const Vector3& direction, const Vector3& strength) {
  const Vector3 mask{strength.x != 0 ? 1.0f : 0.0f, strength.y != 0 ? 1.0f : 0.0f, strength.z != 0 ? 1.0f : 0.0f};
  const Vector3 kept = direction * mask;
  const float length = glm::length(kept);
  // A direction lying almost wholly on still axes falls back to the diagonal of the moving ones:
  // with x and y moving, about (0.707, 0.707, 0).
  if (length > 1e-4f) return kept / length;
  const float axes = mask.x + mask.y + mask.z;
  return axes > 0 ? mask / std::sqrt(axes) : Vector3{0, 0, 0};
}

}  // namespace

int ShakeSegmentCount(float duration, int vibrato) {
  // Capped so an absurd vibrato cannot ask for millions of turns.
  const float turns = std::clamp(static_cast<float>(vibrato) * duration, 0.0f, 100000.0f);
  // At 10 turns per second, 0.1 s gives 1, raised to 2. The fading size divides by the count less
  // one, so 1 would not do.
  return std::max(2, static_cast<int>(turns));
}

std::vector<ShakePoint> MakeShakePath(const ShakeSettings& settings, std::mt19937& random) {
  const int segments = ShakeSegmentCount(settings.duration, settings.vibrato);
  std::vector<ShakePoint> path(static_cast<std::size_t>(segments));

  // Turn i lasts i + 1 units when fading, one unit otherwise.
  const float units = settings.fadeOut ? static_cast<float>(segments * (segments + 1)) / 2.0f : static_cast<float>(segments);
  float reached = 0;
  for (int i = 0; i < segments; ++i) {
    // Four fading turns make 10 units and end at 0.1, 0.3, 0.6 and 1.
    reached += settings.fadeOut ? static_cast<float>(i + 1) : 1.0f;
    path[static_cast<std::size_t>(i)].endFraction = reached / units;
  }
  path.back().endFraction = 1;

  const float randomness = std::clamp(settings.randomness, 0.0f, 180.0f);
  Vector3 direction = RandomDirection(random);
  for (int i = 0; i + 1 < segments; ++i) {
    if (i > 0) direction = NextDirection(direction, randomness, random);
    const float size = settings.fadeOut ? static_cast<float>(segments - 1 - i) / static_cast<float>(segments - 1) : 1.0f;
    // The loop stops before the last point, which keeps its zero offset. Four fading turns have
    // sizes 1, 2/3, 1/3 and then zero.
    path[static_cast<std::size_t>(i)].offset = OntoMovingAxes(direction, settings.strength) * settings.strength * size;
  }
  return path;
}

Vector3 SampleShakePath(const std::vector<ShakePoint>& path, float fraction) {
  if (path.empty()) return {0, 0, 0};
  const float f = std::clamp(fraction, 0.0f, 1.0f);
  if (f >= 1) return path.back().offset;
  // Finds the first turn ending after f, so a fraction exactly on a boundary begins the next turn
  // at the offset just reached.
  auto at = std::upper_bound(path.begin(), path.end(), f,
                             [](float value, const ShakePoint& p) { return value < p.endFraction; });
  const auto index = static_cast<std::size_t>(at - path.begin());
  const float begin = index == 0 ? 0.0f : path[index - 1].endFraction;
  const Vector3 from = index == 0 ? Vector3{0, 0, 0} : path[index - 1].offset;
  const float eased = Evaluate(Ease::OutQuad, f - begin, path[index].endFraction - begin);
  return from + (path[index].offset - from) * eased;
}

}  // namespace tiptoe
