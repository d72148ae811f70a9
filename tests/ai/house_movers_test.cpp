// The characters of each level of the gameplay scene, headless: whatever moves on its own in a
// level stands on the navigation mesh and gets going.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "ai/deer_movements.h"
#include "ai/enemy_script.h"
#include "ai/enemy_wandering.h"
#include "ai/kid_running.h"
#include "ai/neighbour_ai.h"
#include "core/game_content.h"
#include "core/game_manager.h"
#include "core/scene_names.h"
#include "core/storage_keys.h"
#include "platform/frame/engine.h"
#include "platform/log/debug_log.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/objects/game_object.h"
#include "platform/storage/prefs.h"

#include "support/shipped_level.h"

namespace tiptoe {
namespace {

class HouseMovers : public ::testing::TestWithParam<int> {
 protected:
  Engine engine;
  LogCapture log;

  void Play(int n) {
    PlayShippedLevel(engine, n);
  }

  // Every active mover of the level with the place it stands at now.
  template <class Mover>
  static void Collect(std::map<std::string, std::pair<Ref<GameObject>, Vector3>>& into) {
    for (Mover* m : Object::FindObjectsOfType<Mover>())
      into[m->gameObject()->Path()] = {m->gameObject(), m->transform().position()};
  }
};

TEST_P(HouseMovers, EveryCharacterOfTheLevelStandsOnTheMeshAndGetsGoing) {
  Play(GetParam());
  std::map<std::string, std::pair<Ref<GameObject>, Vector3>> movers;
  Collect<NeighbourAI>(movers);
  Collect<EnemyScript>(movers);
  Collect<EnemyWandering>(movers);
  Collect<KidRunning>(movers);
  Collect<deerMOvements>(movers);
  engine.RunFor(6);
  for (const auto& [path, start] : movers) {
    GameObject* o = start.first.Get();
    if (!o || !o->activeInHierarchy()) continue;  // the level ended or switched it off meanwhile
    auto* agent = o->GetComponent<NavMeshAgent>();
    ASSERT_NE(agent, nullptr) << path;
    EXPECT_TRUE(agent->isOnNavMesh()) << path;
    EXPECT_GT(glm::distance(o->transform().position(), start.second), 0.5f) << path << " never moved";
  }
  EXPECT_EQ(log.CountContaining(LogLevel::Warning, "NavMeshAgent"), 0);
  // The level opens on its cut-scene and places the player away from every enemy.
  for (EnemyScript* doctor : Object::FindObjectsOfType<EnemyScript>()) EXPECT_TRUE(doctor->Check);
  for (NeighbourAI* neighbour : Object::FindObjectsOfType<NeighbourAI>()) EXPECT_TRUE(neighbour->Check);
  for (EnemyWandering* wanderer : Object::FindObjectsOfType<EnemyWandering>()) EXPECT_TRUE(wanderer->chk);
  for (const LogLine& line : log.Lines())
    if (line.level == LogLevel::Error) ADD_FAILURE() << line.text;
}

INSTANTIATE_TEST_SUITE_P(Levels, HouseMovers, ::testing::Range(1, 11),
                         [](const ::testing::TestParamInfo<int>& instance) { return "Level" + std::to_string(instance.param); });

}  // namespace
}  // namespace tiptoe
