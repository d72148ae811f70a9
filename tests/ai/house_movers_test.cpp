// The characters of each level of the gameplay scene, headless: whatever moves on its own in a
// level stands on the navigation mesh and gets going, and the wandering mother shows her own
// catch scene when she catches.

#include <gtest/gtest.h>

#include <cmath>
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
#include "level/gameplay_handler.h"
#include "core/storage_keys.h"
#include "platform/frame/engine.h"
#include "platform/log/debug_log.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/objects/game_object.h"
#include "platform/render/camera.h"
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

// The wandering mother takes the player's eyes away when she catches: what shows then is her
// catch scene, her first child, through a camera of its own.
TEST_F(HouseMovers, TheMothersCatchShowsHerCatchSceneInPlaceOfThePlayersEyes) {
  Play(9);
  engine.RunFor(7);  // past the cut-scene
  std::vector<EnemyWandering*> wanderers = Object::FindObjectsOfType<EnemyWandering>();
  ASSERT_EQ(wanderers.size(), 1u);
  EnemyWandering& mother = *wanderers.front();
  Transform* catchScene = mother.transform().GetChild(0);
  ASSERT_NE(catchScene, nullptr);
  EXPECT_FALSE(catchScene->gameObject()->activeSelf()) << "hidden until she catches";

  GameObject* player = GamePlayHandler::SharedInstance->Player.Get();
  ASSERT_TRUE(player && player->activeInHierarchy());
  player->transform().SetPosition(mother.transform().position() + 1.5f * mother.transform().forward());
  engine.Step(1.0 / 60);
  ASSERT_FALSE(mother.chk);
  EXPECT_FALSE(player->activeSelf());
  EXPECT_TRUE(catchScene->gameObject()->activeSelf());
  Camera* shown = Camera::main();
  ASSERT_NE(shown, nullptr) << "with the player's eyes gone, nothing would be drawn";
  EXPECT_TRUE(shown->transform().IsChildOf(*catchScene)) << shown->gameObject()->Path();
  // It faces her: her head is near the middle of the picture.
  Transform* head = mother.transform().Find("Body/Head");
  ASSERT_NE(head, nullptr);
  const Vector3 toFace = head->position() + Vector3{0, 0.15f, 0} - shown->transform().position();
  EXPECT_GT(glm::dot(glm::normalize(toFace), shown->transform().forward()), std::cos(glm::radians(15.0f)));
}

INSTANTIATE_TEST_SUITE_P(Levels, HouseMovers, ::testing::Range(1, 11),
                         [](const ::testing::TestParamInfo<int>& instance) { return "Level" + std::to_string(instance.param); });

}  // namespace
}  // namespace tiptoe
