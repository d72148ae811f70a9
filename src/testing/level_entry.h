#pragma once
// Into a level as a player gets there: a returning player whose progress has the level open
// starts at the level selection, presses the level's button, waits through the loading screen
// and the opening, and confirms the objective.

#include <string>

#include "testing/recording.h"

namespace tiptoe {

class GameRun;

inline constexpr int kLevelCount = 10;

// A returning player ("Bot") with levels 1 to `level` open, starting at the level selection.
RunSetup LevelRunSetup(int level);

// From the level selection to the objective panel of `level`. Empty, or the step that failed.
std::string OpenLevel(GameRun& run, int level);
// Presses the objective panel's OK and waits for the player to be given control.
std::string ConfirmObjective(GameRun& run);

}  // namespace tiptoe
