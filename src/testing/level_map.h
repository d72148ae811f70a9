#pragma once
// `tiptoe map --level N --out FILE.png`: a top-down plan of the house as level N sets it up —
// floors, walls and furniture, the navmesh, doors, the player's start, the items, the interactables,
// the enemies with their rounds and chase radii, the exit — and, from a recording of that level,
// the way the player walked with the moments of stealing, chasing and catching.

#include <filesystem>
#include <optional>
#include <string>

#include "testing/recording.h"

namespace tiptoe {

struct MapRequest {
  int level = 1;
  std::filesystem::path out;
  std::optional<Recording> replay;  // its level is the one drawn
};

// Empty, or what went wrong.
std::string DrawLevelMap(const MapRequest& request);

int DrawLevelMapCommand(int level, const std::string& out, const std::string& replayFile);

}  // namespace tiptoe
