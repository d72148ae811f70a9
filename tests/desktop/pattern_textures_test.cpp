#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "desktop/render/pattern_textures.h"

namespace tiptoe {
namespace {

float Difference(const Vector3& a, const Vector3& b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y) + std::abs(a.z - b.z); }

// A pattern picture repeats across every face, so it must keep its material's colour on average
// and its edges must meet like any two neighbouring texels (no seam every repeat).
TEST(PatternTextures, EachPatternKeepsItsColourOnAverageAndTilesWithoutASeam) {
  const std::vector<PatternImage> images = BuildPatternImages();
  ASSERT_EQ(images.size(), static_cast<std::size_t>(kPatternLayers));
  std::set<int> patterns;
  for (const PatternImage& image : images) {
    SCOPED_TRACE(static_cast<int>(image.pattern));
    patterns.insert(static_cast<int>(image.pattern));
    ASSERT_EQ(image.rgba.size(), static_cast<std::size_t>(kPatternSize * kPatternSize * 4));
    double sum = 0, insideX = 0, insideY = 0, acrossX = 0, acrossY = 0;
    const int last = kPatternSize - 1;
    for (int y = 0; y < kPatternSize; ++y)
      for (int x = 0; x < kPatternSize; ++x) {
        const Vector3 c = image.At(x, y);
        sum += (c.x + c.y + c.z) / 3;
        if (x < last) insideX += Difference(c, image.At(x + 1, y));
        if (y < last) insideY += Difference(c, image.At(x, y + 1));
      }
    for (int i = 0; i < kPatternSize; ++i) {
      acrossX += Difference(image.At(last, i), image.At(0, i));
      acrossY += Difference(image.At(i, last), image.At(i, 0));
    }
    const double mean = sum / (kPatternSize * kPatternSize);
    EXPECT_GT(mean, 0.8);
    EXPECT_LT(mean, 1.2);
    // Neighbours in the same direction: across the wrap they differ no more than inside.
    const double neighbourX = insideX / (kPatternSize * last), neighbourY = insideY / (kPatternSize * last);
    EXPECT_LE(acrossX / kPatternSize, 2 * neighbourX + 0.02) << "a seam where the picture wraps sideways";
    EXPECT_LE(acrossY / kPatternSize, 2 * neighbourY + 0.02) << "a seam where the picture wraps upwards";
  }
  EXPECT_EQ(patterns.size(), images.size()) << "one picture per pattern";
  EXPECT_EQ(*patterns.begin(), static_cast<int>(MaterialPattern::WoodPlanks));
}

}  // namespace
}  // namespace tiptoe
