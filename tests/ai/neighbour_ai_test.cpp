/*
 * Checks the neighbour's patrol, chase and catch by holding the player at chosen distances and
 * stepping frames, then reading its state, agent, animator, sounds and fade. Chasing starts under
 * 4 and ends above 5, and a catch follows at 1. Its state is judged each frame, while its
 * destination in a chase is renewed by a slower repeating update, so tests of the two use
 * different waits. The catch tests start from a running chase and mind the time scale of 0.3 that
 * a catch sets.
 */
#include "ai/neighbour_ai.h"

#include "ai/enemy_fixture.h"
#include "platform/ui/image.h"

namespace tiptoe {
namespace {

using State = NeighbourAI::AIState;

class NeighbourAITest : public aitest::EnemyTest {
 protected:
  // The route is given by the caller, in patrol order; left out, the neighbour has no waypoints.
  // Target and route are set before the first frame runs.
  NeighbourAI* Neighbour(const Vector3& at, std::vector<GameObject*> route = {}) {
    GameObject* body = Body("Neighbour", at);
    auto* n = body->AddComponent<NeighbourAI>();
    n->objectToChase = player;
    for (GameObject* point : route) n->waypoints.emplace_back(point);
    return n;
  }
};

// The gap between the two limits keeps a player near one distance from flipping the state back and
// forth. 4.5 is therefore tried twice, once coming from patrol and once from a chase, with
// opposite results.
TEST_F(NeighbourAITest, BetweenFourAndFiveItKeepsWhateverItWasDoing) {
  NeighbourAI* n = Neighbour({0, 0, 0});
  GameObject* body = n->gameObject();
  HoldPlayerAt(body, 10, 2);
  ASSERT_EQ(n->currentState, State::Patrolling);
  HoldPlayerAt(body, 4.5f, 10);
  EXPECT_EQ(n->currentState, State::Patrolling) << "approaching from 5 to 4 does not start a chase";
  HoldPlayerAt(body, 3, 2);
  ASSERT_EQ(n->currentState, State::Chasing);
  HoldPlayerAt(body, 4.5f, 10);
  EXPECT_EQ(n->currentState, State::Chasing) << "falling back to 4…5 does not end the chase";
  HoldPlayerAt(body, 5.5f, 1);
  EXPECT_EQ(n->currentState, State::Patrolling);
}

TEST_F(NeighbourAITest, SetsItsTriggerAndSpeedAgainOnEveryFrameOfAResult) {
  NeighbourAI* n = Neighbour({0, 0, 0});
  Animator& anim = *n->gameObject()->GetComponent<Animator>();
  NavMeshAgent& agent = *n->gameObject()->GetComponent<NavMeshAgent>();
  struct Case {
    float distance;
    const char* trigger;
    float speed;
  };
  for (const Case& c : {Case{10, "walk", 1.2f}, Case{3, "run", 2.5f}}) {
    // This frame makes the switch, and the history is cleared after it, so the five sets counted
    // below come from a state that was merely kept.
    HoldPlayerAt(n->gameObject(), c.distance, 1);
    anim.ClearHistory();
    for (int frame = 0; frame < 5; ++frame) {
      agent.speed = 9;  // whatever else changed it, the next frame sets it again
      HoldPlayerAt(n->gameObject(), c.distance, 1);
      EXPECT_FLOAT_EQ(agent.speed, c.speed) << c.trigger;
    }
    int sets = 0;
    for (const AnimatorEvent& e : anim.History()) sets += e.name == c.trigger ? 1 : 0;
    EXPECT_EQ(sets, 5) << c.trigger;
  }
}

TEST_F(NeighbourAITest, ItsRunningSoundStartsOncePerChaseAndStopsOnceWhenTheChaseEnds) {
  NeighbourAI* n = Neighbour({0, 0, 0});
  GameObject* body = n->gameObject();
  HoldPlayerAt(body, 10, 3);
  EXPECT_EQ(Playing("Running"), 0);
  // True here means that no running sound is on and the next chase may start one. It turns false
  // while the sound plays, which is what prevents a new voice on each frame.
  EXPECT_TRUE(n->soundCheck);

  HoldPlayerAt(body, 3, 60);
  EXPECT_EQ(Playing("Running"), 1) << "one voice for the whole chase, not one a frame";
  EXPECT_FALSE(n->soundCheck);

  HoldPlayerAt(body, 10, 1);
  EXPECT_EQ(Playing("Running"), 0);
  EXPECT_TRUE(n->soundCheck);
  // Stopped once: an effect played while it patrols is left alone.
  SoundManager::Instance()->PlayEffect(testing::Clip("Door", 5));
  // If patrolling stopped the sound on each frame, and not just when a chase ends, the door effect
  // would be cut off here.
  HoldPlayerAt(body, 10, 30);
  EXPECT_EQ(Playing("Door"), 1);

  HoldPlayerAt(body, 3, 2);
  EXPECT_EQ(Playing("Running"), 1) << "a second chase starts it again";
}

TEST_F(NeighbourAITest, PatrolsItsWaypointsInOrderAndStartsOverAfterTheLast) {
  std::vector<GameObject*> route = {Waypoint("A", {3, 0, 0}), Waypoint("B", {3, 0, 3}), Waypoint("C", {0, 0, 3})};
  NeighbourAI* n = Neighbour({0, 0, 0}, route);
  // Over 21 units from the start of the route, far beyond the chase range.
  player->transform().SetPosition({-15, 0, -15});
  std::vector<int> visited;
  // Ends after five changes or 1500 frames, 25 seconds, so a neighbour that gets stuck fails the
  // comparison below.
  for (int frame = 0; frame < 60 * 25 && visited.size() < 5; ++frame) {
    // The index before the step names the waypoint being walked to. When the index changes, that
    // is the one the neighbour must be standing at.
    const int before = n->currentWaypoint;
    engine.Step(kFrame);
    if (n->currentWaypoint != before) {
      visited.push_back(n->currentWaypoint);
      // It moves on only once it stands at the waypoint it left.
      EXPECT_LE(glm::distance(n->transform().position(), route[static_cast<std::size_t>(before)]->transform().position()),
                0.8f);
    }
  }
  // Holds the index after each change: it starts at 0, so the first entry is 1, and the 0 in the
  // middle is the return to the first waypoint.
  EXPECT_EQ(visited, (std::vector<int>{1, 2, 0, 1, 2}));
  EXPECT_EQ(n->currentState, State::Patrolling);
}

TEST_F(NeighbourAITest, WithOneWaypointItWalksThereAndStays) {
  GameObject* only = Waypoint("Only", {4, 0, 2});
  NeighbourAI* n = Neighbour({0, 0, 0}, {only});
  player->transform().SetPosition({-15, 0, -15});
  engine.RunFor(8);
  EXPECT_LE(Flat(n->transform().position(), only->transform().position()), 0.8f);
  // A second run shows that it stays at the point and had not just been passing by.
  engine.RunFor(4);
  EXPECT_LE(Flat(n->transform().position(), only->transform().position()), 0.8f);
  EXPECT_EQ(n->currentWaypoint, 0);
}

TEST_F(NeighbourAITest, WithoutWaypointsItStandsStill) {
  NeighbourAI* n = Neighbour({1, 0, 1});
  player->transform().SetPosition({-15, 0, -15});
  engine.RunFor(3);
  EXPECT_LT(Flat(n->transform().position(), {1, 0, 1}), 0.01f);
  // Standing still must come from having no path at all, not from a path to its own position.
  EXPECT_FALSE(n->gameObject()->GetComponent<NavMeshAgent>()->hasPath());
  EXPECT_EQ(n->currentWaypoint, 0);
}

TEST_F(NeighbourAITest, TheRepeatingUpdateSendsAChaserAfterThePlayerAndFreezesAPatroller) {
  // Over 23 units from the player, so it patrols, while the chaser below is 3 units away. The
  // order of creation also matters, as the first one becomes the instance.
  NeighbourAI* patroller = Neighbour({-10, 0, -10});
  NeighbourAI* chaser = Neighbour({5, 0, 5});
  EXPECT_EQ(NeighbourAI::Instance.Get(), patroller) << "the first neighbour is the instance";
  player->transform().SetPosition({8, 0, 5});
  // 0.25 s falls before the first update at 0.3 s, and the further 0.1 s carries the time past it.
  engine.RunFor(0.25);
  EXPECT_FALSE(chaser->gameObject()->GetComponent<NavMeshAgent>()->hasPath()) << "nothing before 0.3 s";
  engine.RunFor(0.1);
  EXPECT_EQ(chaser->currentState, State::Chasing);
  EXPECT_LT(Flat(chaser->gameObject()->GetComponent<NavMeshAgent>()->destination(), {8, 0, 5}), 0.1f);
  EXPECT_EQ(patroller->enemy->constraints, RigidbodyConstraints::FreezeAll);
  EXPECT_EQ(chaser->enemy->constraints, RigidbodyConstraints::None);

  // Then every decisionDelay: a player who moved is followed at the next update, not before.
  player->transform().SetPosition({8, 0, 8});
  // The player is now at most about 4.2 units from the chaser, in the band that keeps a chase
  // going. At 0.85 s in total the old destination still stands; by 1.45 s the next update has
  // replaced it.
  engine.RunFor(0.5);
  EXPECT_LT(Flat(chaser->gameObject()->GetComponent<NavMeshAgent>()->destination(), {8, 0, 5}), 0.1f);
  engine.RunFor(0.6);
  EXPECT_LT(Flat(chaser->gameObject()->GetComponent<NavMeshAgent>()->destination(), {8, 0, 8}), 0.1f);
}

TEST_F(NeighbourAITest, KeepsItsEyesOnThePlayerOnlyWhileChasing) {
  NeighbourAI* n = Neighbour({0, 0, 0});
  auto* figure = n->gameObject()->AddComponent<FigurePose>();
  HoldPlayerAt(n->gameObject(), 10, 2);
  EXPECT_FALSE(figure->lookTarget);
  HoldPlayerAt(n->gameObject(), 3, 2);
  EXPECT_EQ(figure->lookTarget.Get(), player);
  // 6 is past the upper limit, so the chase ends and the look target is cleared within this one
  // frame.
  HoldPlayerAt(n->gameObject(), 6, 1);
  EXPECT_FALSE(figure->lookTarget);
}

// Puts a neighbour into a chase, with its camera and fade image connected, so that a test needs
// one more frame at distance 1 for the catch.
class NeighbourCatchTest : public NeighbourAITest {
 protected:
  void SetUp() override {
    NeighbourAITest::SetUp();
    deadcam = GameObject::Create("Deadcam");
    deadcam->SetActive(false);
    GameObject* fadeObject = GameObject::Create("BlackFade");
    fade = fadeObject->AddComponent<Image>();
    // Starts opaque on purpose: a nearly clear fade after the catch then proves that the catch
    // reset it.
    fade->color = {0, 0, 0, 1};
    fadeObject->SetActive(false);
    n = Neighbour({0, 0, 0});
    n->Deadcam = deadcam;
    n->BlackFade = fade;
    // 3 is under the chase limit yet not close enough to catch, and the half second lets the sound
    // and the chase settle.
    HoldPlayerAt(n->gameObject(), 3, 30);  // chasing, its running sound on
  }

  int Slaps() const {
    int count = 0;
    for (const AnimatorEvent& e : n->anim->History()) count += e.name == "slap" ? 1 : 0;
    return count;
  }

  GameObject* deadcam = nullptr;
  Image* fade = nullptr;
  NeighbourAI* n = nullptr;
};

TEST_F(NeighbourCatchTest, ACatchSlowsTheGameHidesTheHudSlapsAndHandsOverToTheDeadCamera) {
  ASSERT_EQ(Playing("Running"), 1);
  // A single frame must bring about what is checked up to the fade. The HUD's scale is read three
  // frames later.
  HoldPlayerAt(n->gameObject(), 1, 1);
  EXPECT_EQ(n->currentState, State::Caught);
  EXPECT_FALSE(n->Check);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.3f);
  EXPECT_EQ(Slaps(), 1);
  EXPECT_EQ(Playing("Running"), 0);
  EXPECT_TRUE(deadcam->activeSelf());
  EXPECT_FALSE(eyes->GetComponent<Camera>()->enabled());
  EXPECT_FALSE(aimDot->enabled());
  EXPECT_FLOAT_EQ(n->agent->speed, 0);
  EXPECT_TRUE(fade->gameObject()->activeSelf());
  EXPECT_LT(fade->color.a, 0.05f) << "the fade starts from clear";
  Frames(3);
  EXPECT_FLOAT_EQ(hud->transform().localScale().x, 0);
}

TEST_F(NeighbourCatchTest, ItsFadeAndWaitCountScaledTimeSoTheFailClipComesAfterAboutFourRealSeconds) {
  HoldPlayerAt(n->gameObject(), 1, 1);
  engine.RunFor(1.0);  // 0.3 s of game time: 0.15 of an even cross-fade (an eased one is near 0.28)
  // 0.15 after 0.3 s of game time means an even fade of 2 s, which takes about 6.7 real seconds at
  // this pace.
  EXPECT_NEAR(fade->color.a, 0.15f, 0.03f);
  engine.RunFor(2.7);  // 3.7 s real = 1.11 s scaled: not yet
  EXPECT_EQ(Playing("LevelFail"), 0);
  // Now 4.0 real seconds, or 1.2 s scaled, so the clip starts between 1.11 and 1.2 s of game time.
  engine.RunFor(0.3);
  EXPECT_EQ(Playing("LevelFail"), 1);
  // Even if the game stayed slowed, this brings the fade to 2.4 s of game time, past its 2 s
  // length.
  engine.RunFor(4);
  EXPECT_FLOAT_EQ(fade->color.a, 1);
}

TEST_F(NeighbourCatchTest, WalkingAwayAfterTheCatchUndoesNothingAndASecondApproachCatchesNoMore) {
  HoldPlayerAt(n->gameObject(), 1, 1);
  // 12 is beyond the patrol limit, so the state leaves Caught although the catch itself stands.
  HoldPlayerAt(n->gameObject(), 12, 10);
  EXPECT_EQ(n->currentState, State::Patrolling) << "the states go on being evaluated";
  EXPECT_FALSE(n->Check);
  engine.RunFor(4);
  EXPECT_EQ(Playing("LevelFail"), 1) << "the catch scene runs to its end";
  // Back within catching distance for five frames, yet the slap count stays at one: Check is still
  // false, and a catch happens once.
  HoldPlayerAt(n->gameObject(), 1, 5);
  EXPECT_EQ(Slaps(), 1);
}

TEST_F(NeighbourCatchTest, ClownDieLeavesItAbleToCatchBeforeTheLevelEnds) {
  n->ClownDie();
  // Here "die" is a bool that stays set, so the catch below happens with it still on.
  EXPECT_TRUE(n->anim->GetBool("die"));
  engine.RunFor(1);
  HoldPlayerAt(n->gameObject(), 1, 1);
  EXPECT_FALSE(n->Check);
  EXPECT_EQ(Slaps(), 1);
}

TEST_F(NeighbourCatchTest, OnceThePlayerIsGoneItStopsLookingWithoutFailing) {
  Object::Destroy(player);
  // Lets a frame pass so the destruction has taken effect before the state and position are
  // recorded.
  Frames(1);
  const State before = n->currentState;
  const Vector3 at = n->transform().position();
  engine.RunFor(3);
  EXPECT_EQ(n->currentState, before);
  // A missing player must not be taken for one at distance zero, which would count as a catch.
  EXPECT_TRUE(n->Check);
  // Some movement is allowed, because it may still finish the walk to the last destination it was
  // given.
  EXPECT_LT(Flat(n->transform().position(), at), 3.0f);
  EXPECT_EQ(log.CountContaining(LogLevel::Error, ""), 0);
}

}  // namespace
}  // namespace tiptoe
