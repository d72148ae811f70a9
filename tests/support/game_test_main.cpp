// The game's tests start as the game does: every component type its scenes name is known before
// the first test.
#include <gtest/gtest.h>

#include "core/game_types.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  tiptoe::RegisterGameTypes();
  return RUN_ALL_TESTS();
}
