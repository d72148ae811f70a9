/*
 * Writes the run's state as text and hashes that text, so runs can be compared by one number or
 * line by line. Both views come from DescribeGameState, so changing its wording, order or spacing
 * changes the hashes too, and they no longer match ones noted before.
 */
#include "testing/state_hash.h"

#include <cstdio>

#include "core/game_data.h"
#include "platform/frame/engine.h"
#include "platform/navigation/nav_geometry.h"
#include "platform/objects/game_object.h"
#include "platform/objects/world.h"

namespace tiptoe {
namespace {

// Exact bits, so a hash tells any difference at all.
void Put(std::string& out, float value) {
  // The longest finite float, such as -0x1.fffffep+127, takes 17 characters with its leading
  // space, so the buffer has room to spare.
  char buffer[24];
  std::snprintf(buffer, sizeof buffer, " %a", static_cast<double>(value));
  out += buffer;
}

void Put(std::string& out, Vector3 v) {
  Put(out, v.x);
  Put(out, v.y);
  Put(out, v.z);
}

}  // namespace

std::string DescribeGameState() {
  Engine& engine = Engine::Current();
  std::string out = "scene " + engine.scenes().ActiveSceneName() + "\n";
  for (GameObject* object : World::Current().Objects()) {
    if (object->IsDestroying()) continue;
    // This is the object's own flag, so a child can read "on" under a parent that is off. The
    // transform is local as well: moving a parent changes the parent's line and not its
    // children's.
    out += object->Path() + (object->activeSelf() ? " on" : " off");
    const Transform& t = object->transform();
    Put(out, t.localPosition());
    const Quaternion q = t.localRotation();
    Put(out, Vector3{q.x, q.y, q.z});
    Put(out, q.w);
    Put(out, t.localScale());
    out += "\n";
  }
  // Without a progress record the line is simply left out.
  if (GameData* data = GameDataAssets::Find(GameData::kRecordName)) {
    out += "GameData " + std::to_string(data->LevelCompleted) + " " + std::to_string(data->TotalScores) + " " +
           std::to_string(data->Coins) + " " + std::to_string(data->Cash) + " " + data->PlayerName + " " +
           (data->SetPlayerName ? "named" : "unnamed") + "\n";
  }
  return out;
}

std::uint64_t HashGameState() {
  const std::string text = DescribeGameState();
  return Fnv1a64(text.data(), text.size());
}

// Pads with zeros, so 255 gives 00000000000000ff. The cast makes the argument match %llx on
// platforms where the 64-bit type is a different one.
std::string HashText(std::uint64_t hash) {
  char buffer[20];
  std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(hash));
  return buffer;
}

}  // namespace tiptoe
