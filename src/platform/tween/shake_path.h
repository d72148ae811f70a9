#pragma once
// The path of a shake: a zig-zag of offsets around the start that ends back on it.

#include <random>
#include <vector>

#include "platform/math/types.h"

namespace tiptoe {

struct ShakeSettings {
  float duration = 1;         // seconds, > 0
  Vector3 strength{0, 0, 0};  // the largest offset on each axis; an axis at 0 never moves
  int vibrato = 10;           // turns per second
  float randomness = 90;      // degrees, 0…180: how far each turn strays from straight back
  bool fadeOut = true;        // shrink towards the end, with ever slower turns
};

// One turn of the shake: the offset reached at `endFraction` of the duration.
struct ShakePoint {
  float endFraction = 1;
  Vector3 offset{0, 0, 0};
};

// max(2, int(vibrato × duration)): a shake turns at least once before it settles.
int ShakeSegmentCount(float duration, int vibrato);

// Builds the turns of a shake with the given generator (the same seed gives the same shake).
// Guarantees: ShakeSegmentCount points; end fractions rise to exactly 1; the last offset is zero,
// so the shake ends where it started; no offset exceeds the strength on any axis. With fadeOut,
// each turn is longer than the one before and the offsets' size falls in steps to zero;
// without it, the turns share the duration evenly and keep the full strength until the last.
std::vector<ShakePoint> MakeShakePath(const ShakeSettings& settings, std::mt19937& random);

// The offset at `fraction` (0…1, clamped) of the way through the path; zero at 0, and exactly
// the last offset (zero) at 1. Each turn eases out as it reaches its offset.
Vector3 SampleShakePath(const std::vector<ShakePoint>& path, float fraction);

}  // namespace tiptoe
