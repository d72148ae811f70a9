#pragma once
// Finds a scene object the way a script names it: by its path from a root ("HUD/Buttons/PinButton",
// or the end of a path, "Buttons/PinButton") or by a name that only one object in the loaded
// scenes carries. Inactive objects count: a script may wait for one to show.

#include <string>
#include <string_view>
#include <vector>

namespace tiptoe {

class GameObject;

struct LookupResult {
  GameObject* object = nullptr;
  std::string error;  // when nothing or more than one object fits: what was asked, and the nearest names
};

LookupResult LookUpObject(std::string_view name);

// The closest paths and names to `name` among the loaded objects, best first.
std::vector<std::string> NearestObjectNames(std::string_view name, std::size_t count = 5);

// Edit distance (insertions, deletions, substitutions), ignoring case.
std::size_t EditDistance(std::string_view a, std::string_view b);

}  // namespace tiptoe
