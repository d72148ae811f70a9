/*
 * Checks the two-way mapping between layer numbers and names, and the bit masks built from them.
 * Names last for one engine's run, so the naming tests build an Engine first, while the last test
 * works on fixed masks and builds none.
 */
#include <gtest/gtest.h>

#include "platform/frame/engine.h"
#include "platform/log/debug_log.h"
#include "platform/physics/layers.h"

namespace tiptoe {
namespace {

// Each run names its layers: every test's engine starts from the defaults.
class LayerNaming : public ::testing::Test {
 protected:
  Engine engine;
};

TEST_F(LayerNaming, DefaultsNameTheGamesLayers) {
  const std::pair<int, const char*> defaults[] = {{0, "Default"}, {1, "TransparentFX"}, {2, "Ignore Raycast"},
                                                  {4, "Water"},   {5, "UI"},            {11, "Interactable"}};
  for (auto [layer, name] : defaults) {
    EXPECT_EQ(Layers::NameToLayer(name), layer);
    EXPECT_EQ(Layers::LayerToName(layer), name);
  }
  EXPECT_EQ(Layers::NameToLayer("interactable"), -1);  // exact match only
  EXPECT_EQ(Layers::NameToLayer(""), -1);
  EXPECT_EQ(Layers::LayerToName(3), "");
  EXPECT_EQ(Layers::LayerToName(32), "");
  EXPECT_EQ(Layers::LayerToName(-1), "");
}

TEST_F(LayerNaming, ASceneTableRenamesAndClearsLayers) {
  Layers::SetName(8, "Guards");
  // An empty name clears the layer, so looking up its old name gives -1 afterwards.
  Layers::SetName(11, "");
  EXPECT_EQ(Layers::NameToLayer("Guards"), 8);
  EXPECT_EQ(Layers::NameToLayer("Interactable"), -1);
  LogCapture capture;
  Layers::SetName(32, "Nowhere");
  EXPECT_EQ(capture.CountContaining(LogLevel::Error, "out of range"), 1);
  EXPECT_EQ(Layers::NameToLayer("Nowhere"), -1);
}

TEST_F(LayerNaming, GetMaskSetsOneBitPerKnownNameAndWarnsOfTheRest) {
  EXPECT_EQ(LayerMask::GetMask({"Water", "Interactable"}), (1 << 4) | (1 << 11));
  const std::vector<std::string> names{"UI", "Default"};
  EXPECT_EQ(LayerMask::GetMask(names), (1 << 5) | 1);
  LogCapture capture;
  // The unknown name adds no bit and does not spoil the rest: the result is 32, for UI alone,
  // along with one warning.
  EXPECT_EQ(LayerMask::GetMask({"Guards", "UI"}), 1 << 5);
  EXPECT_EQ(capture.CountContaining(LogLevel::Warning, "'Guards'"), 1);
}

// Builds its engines by hand instead of using the fixture, as the first must be gone before the
// second starts.
TEST(LayerNamesOfARun, AreNotSeenByTheNextRun) {
  {
    Engine first;
    Layers::SetName(8, "Guards");
    Layers::SetName(11, "");
    ASSERT_EQ(LayerMask::GetMask({"Guards"}), 1 << 8);
  }
  Engine second;
  EXPECT_EQ(Layers::NameToLayer("Guards"), -1);
  EXPECT_EQ(Layers::LayerToName(8), "");
  EXPECT_EQ(Layers::NameToLayer("Interactable"), 11);
}

TEST(LayerMasks, TheDefaultRaycastMaskHoldsEveryLayerButIgnoreRaycast) {
  for (int layer = 0; layer < kLayerCount; ++layer)
    EXPECT_EQ(Layers::InMask(layer, kDefaultRaycastLayers), layer != kIgnoreRaycastLayer) << layer;
  // Layer 31 is the top bit of a 32-bit mask. Shifting an int by 32 or -1 is undefined in C++, so
  // layers outside 0 to 31 have to be answered without a shift.
  EXPECT_TRUE(Layers::InMask(31, kAllLayers));
  EXPECT_FALSE(Layers::InMask(32, kAllLayers));
  EXPECT_FALSE(Layers::InMask(-1, kAllLayers));
}

}  // namespace
}  // namespace tiptoe
