/*
 * Resolves a written name to one live scene object, or to an error text that helps correct it. A
 * slash in the name decides the mode: paths match by their tail, plain names by equality. When
 * nothing fits, candidates are ranked by edit distance for the message; when several fit, their
 * paths are listed.
 */
#include "testing/object_lookup.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "platform/objects/game_object.h"
#include "platform/objects/world.h"

namespace tiptoe {
namespace {

bool PathEndsWith(const std::string& path, std::string_view tail) {
  if (path.size() < tail.size() || path.compare(path.size() - tail.size(), tail.size(), tail) != 0) return false;
  // The match must begin at a slash: "Buttons/Pin" fits "HUD/Buttons/Pin" but not
  // "HUD/MyButtons/Pin".
  return path.size() == tail.size() || path[path.size() - tail.size() - 1] == '/';
}

std::vector<GameObject*> LiveObjects() {
  std::vector<GameObject*> live;
  for (GameObject* object : World::Current().Objects())
    if (!object->IsDestroying()) live.push_back(object);
  return live;
}

std::string Listed(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
  return out;
}

}  // namespace

// Keeps one row of the usual table: after round i, row[j] is the distance from the first i letters
// of a to the first j of b. diagonal saves the value up and to the left before it is overwritten.
// "Dor" against "door" gives 1, one insertion.
std::size_t EditDistance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) == std::tolower(static_cast<unsigned char>(b[j - 1]));
      const std::size_t next = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
      diagonal = row[j];
      row[j] = next;
    }
  }
  return row[b.size()];
}

std::vector<std::string> NearestObjectNames(std::string_view name, std::size_t count) {
  // A path is compared with a path, a name with the names.
  const bool byPath = name.find('/') != std::string_view::npos;
  // A set, so a name shared by many objects takes one place in the answer.
  std::set<std::string> candidates;
  for (GameObject* object : LiveObjects()) candidates.insert(byPath ? object->Path() : object->name());
  std::vector<std::pair<std::size_t, std::string>> scored;
  for (const std::string& c : candidates) scored.emplace_back(EditDistance(name, c), c);
  // Pairs compare distance first and then text, so equal distances come out in a fixed order.
  std::sort(scored.begin(), scored.end());
  std::vector<std::string> best;
  for (std::size_t i = 0; i < scored.size() && i < count; ++i) best.push_back(scored[i].second);
  return best;
}

LookupResult LookUpObject(std::string_view name) {
  std::vector<GameObject*> found;
  const bool byPath = name.find('/') != std::string_view::npos;
  for (GameObject* object : LiveObjects()) {
    if (byPath ? PathEndsWith(object->Path(), name) : object->name() == name) found.push_back(object);
  }
  // A full path wins over objects whose paths merely end the same way.
  if (byPath && found.size() > 1) {
    auto exact = std::find_if(found.begin(), found.end(), [&](GameObject* o) { return o->Path() == name; });
    // If several share the full path, the first in world order is taken.
    if (exact != found.end()) found = {*exact};
  }
  if (found.size() == 1) return {found[0], {}};
  if (found.empty())
    return {nullptr, "no object '" + std::string(name) + "' in the loaded scenes (nearest: " +
                         Listed(NearestObjectNames(name)) + ")"};
  std::vector<std::string> paths;
  for (std::size_t i = 0; i < found.size() && i < 5; ++i) paths.push_back(found[i]->Path());
  if (found.size() > 5) paths.push_back("…");
  return {nullptr, "'" + std::string(name) + "' names " + std::to_string(found.size()) +
                       " objects; give more of the path: " + Listed(paths)};
}

}  // namespace tiptoe
