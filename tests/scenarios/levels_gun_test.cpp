// The injection-gun levels, where the doctor guards the house himself: the first steal hands over the gun,
// the doctor comes running, and a shot that finds him wins the level and saves the progress.
// Everything is looked up by name, so the test follows small moves of the rooms and routes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "ai/enemy_script.h"
#include "core/game_manager.h"
#include "core/storage_keys.h"
#include "level/gameplay_handler.h"
#include "platform/frame/engine.h"
#include "platform/input/input_feed.h"
#include "platform/json/json.h"
#include "platform/log/debug_log.h"
#include "platform/objects/game_object.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/services/services.h"
#include "platform/storage/prefs.h"
#include "testing/ui_test_driver.h"

#include "support/shipped_level.h"

namespace tiptoe {
namespace {

constexpr double kFrame = 1.0 / 60;

float FlatDistance(Vector3 a, Vector3 b) { return glm::distance(Vector3(a.x, 0, a.z), Vector3(b.x, 0, b.z)); }

// Turns the player (body yaw, head pitch) so the eye looks at `target`.
void Aim(GameObject* player, Vector3 target) {
  const Vector3 d = target - (player->transform().position() + Vector3{0, 1.6f, 0});
  player->transform().SetEulerAngles({0, glm::degrees(std::atan2(d.x, d.z)), 0});
  player->transform().GetChild(0)->SetLocalEulerAngles({-glm::degrees(std::atan2(d.y, std::hypot(d.x, d.z))), 0, 0});
}

class GunLevels : public ::testing::TestWithParam<int> {
 protected:
  void TearDown() override {
    for (const LogLine& line : log.Lines())
      if (line.level == LogLevel::Error) ADD_FAILURE() << line.text;
  }
  ScopedServices services;  // a fresh backend, so no earlier test's progress comes back
  Engine engine;
  LogCapture log;

  // Steps until `done` holds or `seconds` of game time have passed; whether it held.
  template <typename Done>
  bool StepUntil(Done done, double seconds) {
    for (int i = 0; i < seconds / kFrame && !done(); ++i) engine.Step(kFrame);
    return static_cast<bool>(done());
  }
};

TEST_P(GunLevels, TheFirstStealThenAShotAtTheChasingDoctorWinsTheLevel) {
  const int n = GetParam();
  PlayShippedLevel(engine, n);
  GamePlayHandler* level = GamePlayHandler::SharedInstance.Get();
  ASSERT_NE(level, nullptr);
  GameObject* player = level->Player.Get();
  GameObject* doctor = level->Doctor.Get();
  ASSERT_NE(player, nullptr);
  // The end of the cut-scene hands over to the player (and closes the objective).
  ASSERT_TRUE(StepUntil([&] { return player->activeInHierarchy(); }, 10));
  ASSERT_TRUE(doctor && doctor->activeInHierarchy()) << "the doctor guards this level";
  EnemyScript* enemy = EnemyScript::Instance.Get();
  ASSERT_NE(enemy, nullptr);
  GameObject* item = level->CurrentLevelSetting()->itemsToGet.at(0).Get();
  ASSERT_NE(item, nullptr);
  const Vector3 itemAt = item->transform().position();

  // Waits in the garden's far corner, out of everyone's reach, for a moment when the doctor's
  // round takes him away from the item.
  player->transform().SetPosition({20, 0, 15});
  ASSERT_TRUE(StepUntil([] { return GameObject::Find("HUD/ObjectivePannel") == nullptr; }, 5)) << "the objective closes";
  ASSERT_TRUE(StepUntil([&] { return FlatDistance(doctor->transform().position(), itemAt) > 8; }, 30))
      << "the doctor never left " << item->name();

  // Steps up to the item from the side that faces the middle of the house, or the next side that
  // leaves it in reach (its own room, not the garden behind the wall).
  std::vector<Vector3> sides;
  for (int i = 0; i < 8; ++i) {
    const float a = glm::radians(45.0f * static_cast<float>(i));
    sides.push_back(Vector3(itemAt.x, 0, itemAt.z) + 0.9f * Vector3{std::sin(a), 0, std::cos(a)});
  }
  std::sort(sides.begin(), sides.end(), [](Vector3 a, Vector3 b) { return glm::length(a) < glm::length(b); });
  bool inReach = false;
  for (const Vector3& at : sides) {
    player->transform().SetPosition(at);
    Aim(player, itemAt);
    engine.RunFor(0.1);
    if ((inReach = GameObject::Find("HUD/PlayerCanvas/GrabButton") != nullptr)) break;
  }
  ASSERT_TRUE(inReach) << item->name() << " is in reach from no side";
  ASSERT_TRUE(ClickButton("HUD/PlayerCanvas/GrabButton"));
  engine.Step(kFrame);
  EXPECT_FALSE(item->activeSelf()) << "stolen";
  ASSERT_NE(GameObject::Find("HUD/PlayerCanvas/InjectionShootButton"), nullptr) << "the first steal hands over the gun";
  EXPECT_NE(GameObject::Find("Player/Head/Gun"), nullptr);

  // Keeps the doctor in the sights and backs away from him (as fast as he runs), and shoots once
  // he runs at the player and nothing stands between them.
  GameObject* sighted = nullptr;
  const auto inSights = [&] {
    Aim(player, doctor->transform().position() + Vector3{0, 1.2f, 0});
    const bool chasing = enemy->currentState == EnemyScript::EnemyStates::Chasing;
    const Camera* eye = Camera::main();
    const auto hit = chasing && eye ? Physics::Raycast(eye->transform().position(), eye->transform().forward(), 9) : std::nullopt;
    sighted = hit && hit->gameObject->GetComponentInParent<EnemyScript>() == enemy ? hit->gameObject : nullptr;
    InputFeed::SetKey(Key::S, chasing && !sighted);
    return sighted != nullptr;
  };
  ASSERT_TRUE(StepUntil(inSights, 40)) << "the doctor never came running into sight";
  ASSERT_TRUE(ClickButton("HUD/PlayerCanvas/InjectionShootButton"));
  EXPECT_TRUE(log.Has(LogLevel::Info, sighted->name() + " Shoot"));
  EXPECT_TRUE(enemy->knockedOut());
  EXPECT_TRUE(enemy->Check) << "knocked out before he caught the player";

  engine.RunFor(2.5);
  EXPECT_NE(GameObject::Find("HUD/LevelCompletePannel"), nullptr);
  EXPECT_EQ(GameManager::Instance->GData->LevelCompleted, n);
  const Result<Json> saved = ParseJson(Prefs::GetString(StorageKeys::GameData));
  ASSERT_TRUE(saved.ok()) << saved.error();
  const Json* stored = saved.value().find("LevelCompleted");
  ASSERT_NE(stored, nullptr) << "the progress is stored";
  EXPECT_EQ(*stored, Json(n));
}

INSTANTIATE_TEST_SUITE_P(Levels, GunLevels, ::testing::Values(5, 6, 10),
                         [](const ::testing::TestParamInfo<int>& instance) { return "Level" + std::to_string(instance.param); });

}  // namespace
}  // namespace tiptoe
