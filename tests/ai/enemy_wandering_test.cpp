/*
 * Tests the wandering enemy's patrol, chase and catch, on a two-point route and with a hidden
 * catch scene as its child. The tests place the player at a set distance, step frames, and read
 * back the state, the animator's triggers and the agent's speed. A catch clears chk, hides the HUD
 * and the player, and must happen only once.
 */
#include "ai/enemy_wandering.h"

#include "ai/enemy_fixture.h"

namespace tiptoe {
namespace {

using State = EnemyWandering::EnemyStates;

class EnemyWanderingTest : public aitest::EnemyTest {
 protected:
  void SetUp() override {
    EnemyTest::SetUp();
    GameObject* body = Body("Wanderer", {0, 0, 0});
    catchScene = GameObject::Create("CatchScene");
    catchScene->transform().SetParent(&body->transform(), false);
    catchScene->SetActive(false);
    wanderer = body->AddComponent<EnemyWandering>();
    wanderer->objectToChase = player;
    wanderer->waypoints = {Waypoint("W1", {-6, 0, 0}), Waypoint("W2", {-6, 0, -6})};
    anim = body->GetComponent<Animator>();
    agent = body->GetComponent<NavMeshAgent>();
  }

  std::vector<std::string> TriggersOfLastFrame() const {
    std::vector<std::string> names;
    // The history covers the whole test, so entries are matched against the frame just stepped.
    for (const AnimatorEvent& e : anim->History())
      if (e.frame == Time::frameCount() && e.value != 0) names.push_back(e.name);
    return names;
  }

  EnemyWandering* wanderer = nullptr;
  GameObject* catchScene = nullptr;
  Animator* anim = nullptr;
  NavMeshAgent* agent = nullptr;
};

TEST_F(EnemyWanderingTest, WalksBeyondSevenRunsFromSevenDownToTwoAndCatchesUnderTwo) {
  struct Case {
    float distance;
    State state;
    std::vector<std::string> triggers;
    float speed;
  };
  // The catch has to be the last row, because the enemy does not catch again after it. Its speed
  // stays at the 4 of the chase before it.
  const Case cases[] = {{7.01f, State::Patrolling, {"Walk"}, 2},
                        {7.0f, State::Chasing, {"Run"}, 4},
                        {2.0f, State::Chasing, {"Run"}, 4},
                        {1.99f, State::Caught, {"Caught"}, 4}};
  agent->isStopped = true;  // measured at exactly these distances
  for (const Case& c : cases) {
    HoldPlayerAt(wanderer->gameObject(), c.distance, 1);
    EXPECT_EQ(wanderer->currentState, c.state) << "at " << c.distance;
    EXPECT_EQ(TriggersOfLastFrame(), c.triggers) << "at " << c.distance;
    EXPECT_FLOAT_EQ(agent->speed, c.speed) << "at " << c.distance;
  }
}

TEST_F(EnemyWanderingTest, ItsChaseSwitchRunsAtThePlayerFromAnywhere) {
  wanderer->chk1 = true;
  HoldPlayerAt(wanderer->gameObject(), 15, 1);
  // At 15 the distance rule still sets Walk first, then the switch sets Run in the same frame, so
  // the chase's state and speed are what remain.
  EXPECT_EQ(TriggersOfLastFrame(), (std::vector<std::string>{"Walk", "Run"}));
  EXPECT_EQ(wanderer->currentState, State::Chasing);
  EXPECT_FLOAT_EQ(agent->speed, 4);
  EXPECT_LT(Flat(agent->destination(), player->transform().position()), 0.1f);
  HoldPlayerAt(wanderer->gameObject(), 1.5f, 1);
  EXPECT_FALSE(wanderer->chk) << "the catch still comes when the player is close";
}

TEST_F(EnemyWanderingTest, ACatchStopsItHidesTheHudAndThePlayerAndShowsItsCatchSceneOnce) {
  HoldPlayerAt(wanderer->gameObject(), 1.5f, 1);
  const Vector3 caughtAt = wanderer->transform().position();
  EXPECT_FALSE(wanderer->chk);
  EXPECT_FALSE(hud->activeSelf());
  EXPECT_FALSE(player->activeSelf());
  EXPECT_TRUE(catchScene->activeSelf());
  Frames(30);
  // In 30 frames, half a second, an enemy still running at 4 could cover up to 2 units, so 0.2
  // tells a stop from a run.
  EXPECT_LT(Flat(wanderer->transform().position(), caughtAt), 0.2f) << "it stops where it caught";

  // The player comes back into reach: no second catch.
  player->SetActive(true);
  hud->SetActive(true);
  HoldPlayerAt(wanderer->gameObject(), 1.5f, 5);
  // A second catch would have hidden the player again during these five frames within reach.
  EXPECT_TRUE(player->activeSelf());
  int caught = 0;
  for (const AnimatorEvent& e : anim->History()) caught += e.name == "Caught" ? 1 : 0;
  EXPECT_EQ(caught, 1);
}

TEST_F(EnemyWanderingTest, PatrolsItsRouteAtTwoWhileThePlayerIsFarAway) {
  player->transform().SetPosition({15, 0, 15});
  std::vector<int> visited;
  // Three legs of 6 units take about 9 seconds at speed 2, so the cap of 20 seconds only ends a
  // patrol that is stuck.
  for (int frame = 0; frame < 60 * 20 && visited.size() < 3; ++frame) {
    const int before = wanderer->currentWaypoint;
    engine.Step(kFrame);
    if (wanderer->currentWaypoint != before) visited.push_back(wanderer->currentWaypoint);
  }
  EXPECT_EQ(visited, (std::vector<int>{1, 0, 1}));
  EXPECT_FLOAT_EQ(agent->speed, 2);
}

}  // namespace
}  // namespace tiptoe
