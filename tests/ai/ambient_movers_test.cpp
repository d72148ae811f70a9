/*
 * Checks the movers that do not hunt the player: two waypoint walkers, objects that spin by a
 * fixed angle per frame, and a sky that turns with game time. The walkers share one route and a
 * helper that steps the engine and records each change of waypoint index. The others are compared
 * by angle after a known number of frames or seconds.
 */
#include "ai/birds_fly.h"
#include "ai/deer_movements.h"
#include "ai/enemy_fixture.h"
#include "ai/key_rotate.h"
#include "ai/kid_running.h"
#include "ai/sky_rotation.h"
#include "platform/render/render_settings.h"

namespace tiptoe {
namespace {

class AmbientMoversTest : public aitest::EnemyTest {
 protected:
  std::vector<Ref<GameObject>> Route() {
    return {Waypoint("R1", {4, 0, 0}), Waypoint("R2", {4, 0, 4}), Waypoint("R3", {0, 0, 4})};
  }

  // The order in which the mover's waypoint index changes over `seconds`, the player at its heels.
  template <class Mover>
  std::vector<int> Loop(Mover& mover, double seconds) {
    std::vector<int> visited;
    for (double t = 0; t < seconds; t += kFrame) {
      // The player is put back beside the mover before each step, so a mover that reacted to
      // nearness would show it in its route or speed.
      PlacePlayer(mover.gameObject(), 0.5f);
      const int before = mover.currentWaypoint;
      engine.Step(kFrame);
      if (mover.currentWaypoint != before) visited.push_back(mover.currentWaypoint);
    }
    return visited;
  }
};

TEST_F(AmbientMoversTest, TheChildRunsItsLoopAtItsOwnSpeedWhateverThePlayerDoes) {
  GameObject* body = Body("Kid", {0, 0, 0});
  body->GetComponent<NavMeshAgent>()->speed = 3;
  auto* kid = body->AddComponent<KidRunning>();
  kid->waypoints = Route();
  const std::vector<int> visited = Loop(*kid, 9);
  ASSERT_GE(visited.size(), 4u);
  // From the origin the legs are 4, 4, 4 and then about 5.7 back to R1, some 17.7 units or 6
  // seconds at speed 3. Nine seconds leave slack, and changes after the fourth are not compared.
  EXPECT_EQ(std::vector<int>(visited.begin(), visited.begin() + 4), (std::vector<int>{1, 2, 0, 1}));
  EXPECT_FLOAT_EQ(body->GetComponent<NavMeshAgent>()->speed, 3);
}

TEST_F(AmbientMoversTest, TheDeerWalksItsLoopAtTwoPointEightWhateverThePlayerDoes) {
  auto* deer = Body("Deer", {0, 0, 0})->AddComponent<deerMOvements>();
  deer->waypoints = Route();
  const std::vector<int> visited = Loop(*deer, 9);
  ASSERT_GE(visited.size(), 4u);
  EXPECT_EQ(std::vector<int>(visited.begin(), visited.begin() + 4), (std::vector<int>{1, 2, 0, 1}));
  EXPECT_FLOAT_EQ(deer->agent->speed, 2.8f);
  EXPECT_EQ(deer->currentState, deerMOvements::EnemyStates::Patrolling);
}

TEST_F(AmbientMoversTest, BirdsAndKeysTurnByTheirAnglesEveryFrameAboutTheirOwnAxes) {
  GameObject* birds = GameObject::Create("Birds");
  birds->AddComponent<BirdsFly>();
  GameObject* key = GameObject::Create("Key");
  key->transform().SetEulerAngles({90, 0, 0});  // lying on its side: its own y is the world's z
  key->AddComponent<keyRotate>()->rotater = {0, 2, 0};
  Frames(10);
  // Ten turns of -3 degrees make -30, which reads as 330 once wrapped into 0 to 360.
  EXPECT_NEAR(birds->transform().eulerAngles().y, 330, 0.01f);
  const Quaternion expected = EulerToQuaternion({90, 0, 0}) * EulerToQuaternion({0, 20, 0});
  // A quaternion and its negative are the same rotation, so the absolute dot product is compared
  // with 1.
  EXPECT_NEAR(std::abs(glm::dot(key->transform().rotation(), expected)), 1, 1e-5f);
  // The turn is per frame: half-length frames turn the birds just as far each.
  for (int i = 0; i < 10; ++i) engine.Step(kFrame / 2);
  EXPECT_NEAR(birds->transform().eulerAngles().y, 300, 0.01f);
}

TEST_F(AmbientMoversTest, TheSkyTurnsHalfADegreeASecondOfGameTimeAndStopsWhileThePauseHoldsTime) {
  GameObject::Create("Sky")->AddComponent<SkyRotation>();
  engine.RunFor(4);
  const float turned = RenderSettings::skybox().GetFloat("_Rotation");
  EXPECT_NEAR(turned, Time::time() * 0.5f, 1e-4f);
  EXPECT_NEAR(turned, 2, 0.05f);
  Time::SetTimeScale(0);
  engine.RunFor(3);
  EXPECT_NEAR(RenderSettings::skybox().GetFloat("_Rotation"), turned, 1e-4f);
  Time::SetTimeScale(0.3f);
  engine.RunFor(2);
  // Two seconds at scale 0.3 are 0.6 of game time, which at half a degree a second adds 0.3.
  EXPECT_NEAR(RenderSettings::skybox().GetFloat("_Rotation"), turned + 0.3f, 0.02f);
}

}  // namespace
}  // namespace tiptoe
