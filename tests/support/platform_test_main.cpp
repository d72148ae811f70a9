// The runtime's tests start as its front ends do: every component type of the platform, and the
// scene file tests' own, is known by name before the first test.
#include <gtest/gtest.h>

#include "platform/platform_types.h"
#include "platform/scenefile/scene_test_components.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  tiptoe::RegisterPlatformTypes();
  tiptoe::scenetest::RegisterSceneTestTypes();
  return RUN_ALL_TESTS();
}
