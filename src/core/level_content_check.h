#pragma once
// What the game's code relies on in the gameplay content, checked before anyone plays it: every
// per-level list holds one entry per level (the level records, the cut-scene and end-camera rigs,
// the objective texts, the level-selection buttons), every level has what its winning move needs
// (the keypad and the diary, its throw target and the conditions of its throw, the chasing enemy
// and its waypoints, the fire, the laptop's animation, the exit trigger), time limits are whole
// seconds of at least a minute, and the tags, names and layer the code tests exist.
//
// Needs a running engine: the gameplay and level-selection scenes are built (without their
// navigation bake) to read their real components, then destroyed again.

#include <filesystem>

#include "platform/log/validation_report.h"

namespace tiptoe {

inline constexpr int kLevelCount = 10;

// The levels checked and one line per problem ("GamePlay: level 3: no throw target tagged "Thorw"
// among its Interactables"); no problems when the levels are complete.
ValidationReport CheckLevelContent(const std::filesystem::path& contentDir);

}  // namespace tiptoe
