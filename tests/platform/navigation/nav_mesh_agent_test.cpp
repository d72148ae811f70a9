/*
 * Walks agents over freshly baked floors and checks where they end, how long they take and how
 * often they search for a path. The usual order is geometry, Bake, Agent, SetDestination, and then
 * stepping the engine or RunUntil, which returns the seconds used. The replan count is the main
 * witness for cost: repeated or slightly moved destinations must not cause a search each frame,
 * while a far jump or a teleport must cause one at once. Later tests cover stopping, warping, a
 * missing mesh, physics bodies and disabled agents.
 */
#include <gtest/gtest.h>

#include "navigation_fixture.h"
#include "platform/log/debug_log.h"
#include "platform/navigation/internal/agent_motion.h"
#include "platform/navigation/internal/baked_nav_mesh.h"
#include "platform/navigation/nav_mesh.h"

namespace tiptoe::navtest {
namespace {

// Stepping by exactly this much runs one fixed step, which lets tests count steps instead of
// frames.
constexpr double kFixedStep = Time::fixedDeltaTime;

// Zero looks along +z and 90 along +x. The result wraps at 180 degrees, so a difference of two
// yaws has to be wrapped as well.
float YawDegrees(const Transform& t) { return glm::degrees(std::atan2(t.forward().x, t.forward().z)); }

// Speeding up and braking each lose speed / (2 * acceleration) against cruising, so the time bound
// below adds speed / acceleration once for both.
TEST_F(NavigationTest, AnAgentWalksAZigZagCorridorToItsGoalInTheTimeItsPathAllows) {
  const std::vector<Footprint> walls = BuildZigZag();
  Bake();
  const Vector3 start(-8, 0, 0), goal(8, 0, 0);
  const NavMeshPath path = NavMesh::CalculatePath(start, goal);
  ASSERT_EQ(path.status, NavMeshPathStatus::Complete);
  EXPECT_GE(path.corners.size(), 5u);      // start, a turn at each of the three walls, end
  EXPECT_GT(path.Length(), 16.0f * 1.4f);  // far longer than the straight 16 m

  NavMeshAgent* agent = Agent(start);
  ASSERT_TRUE(agent->SetDestination(goal));
  EXPECT_TRUE(agent->hasPath());
  EXPECT_NEAR(agent->remainingDistance(), path.Length(), 0.05f * path.Length());

  // Cruising the whole way, plus speeding up and braking, plus a second for the corners.
  const double bound = path.Length() / agent->speed + agent->speed / agent->acceleration + 1.0;
  bool enteredAWall = false;
  // Being close isn't enough to end the run: the agent must also be at rest, or it could still
  // slide past the goal. The walls are checked along the way, since the end position wouldn't show
  // a shortcut through one.
  const double took = RunUntil([&] { return agent->remainingDistance() < 0.01f && AtRest(*agent); }, bound, [&] {
    for (const Footprint& wall : walls) enteredAWall |= wall.Contains(agent->transform().position());
  });
  EXPECT_LE(took, bound);
  EXPECT_FALSE(enteredAWall);
  EXPECT_LT(FlatDistance(agent->transform().position(), goal), 0.05f);
  EXPECT_NEAR(agent->transform().position().y, 0.0f, 0.05f);
  EXPECT_GT(agent->transform().forward().x, 0.3f);  // faces the way it walked the last stretch
}

// One destination that can't be reached as given, with the place where the agent should end and
// the status its path should report.
struct UnreachableCase {
  const char* name;
  Vector3 destination;
  Vector3 expectedEnd;
  NavMeshPathStatus status;
};
void PrintTo(const UnreachableCase& c, std::ostream* out) { *out << c.name; }

// NavigationTest already is a GoogleTest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class UnreachableDestinations : public NavigationTest, public ::testing::WithParamInterface<UnreachableCase> {};

TEST_P(UnreachableDestinations, TheAgentWalksToTheClosestReachablePointAndStops) {
  BuildZigZag();
  Floor(13, -2, 17, 2);           // an island past a 3 m gap
  Wall(5.5f, -4.5f, 8.0f, -1.5f);  // a solid block
  Bake();
  NavMeshAgent* agent = Agent({-8, 0, 0});
  // A destination that can't be reached is still accepted; the path status tells how far the path
  // goes.
  ASSERT_TRUE(agent->SetDestination(GetParam().destination));
  EXPECT_EQ(agent->pathStatus(), GetParam().status);

  // A result below the limit means that the condition was met and the time didn't run out.
  EXPECT_LT(RunUntil([&] { return agent->remainingDistance() < 0.01f && AtRest(*agent); }, 20), 20);
  const Vector3 stoppedAt = agent->transform().position();
  EXPECT_LT(FlatDistance(stoppedAt, GetParam().expectedEnd), 0.3f) << stoppedAt.x << ", " << stoppedAt.z;
  // Another second shows that the agent really stays, without creeping or trying again for the
  // rest of the way.
  engine.RunFor(1.0);
  EXPECT_LT(glm::distance(agent->transform().position(), stoppedAt), 1e-4f);
  EXPECT_EQ(agent->pathStatus(), GetParam().status);
}

// The island has floor of its own but no connection, so the path is Partial. The point in the
// block has no floor, so the nearest floor takes its place and can be reached in full, which makes
// the path Complete.
INSTANTIATE_TEST_SUITE_P(
    Navigation, UnreachableDestinations,
    ::testing::Values(
        // The nearest shore of the main floor, kept an agent radius from its edge.
        UnreachableCase{"OnAnIsland", {15, 0, 0}, {9.7f, 0, 0}, NavMeshPathStatus::Partial},
        // Inside the block, 0.5 m from its east face: the floor just east of it.
        UnreachableCase{"InsideASolidBlock", {7.5f, 1, -3}, {8.35f, 0, -3}, NavMeshPathStatus::Complete}),
    [](const auto& instance) { return std::string(instance.param.name); });

// Game code may repeat the same destination in each frame for 3 seconds without paying for a
// search each time.
TEST_F(NavigationTest, SettingTheSameDestinationEveryFrameSearchesOnce) {
  BuildZigZag();
  Bake();
  NavMeshAgent* agent = Agent({-8, 0, 0});
  RunUntil([] { return false; }, 3.0, [&] { agent->SetDestination({8, 0, 0}); });
  EXPECT_EQ(agent->replanCount(), 1);
}

// The point `distance` metres along the corners (the last one past the end).
Vector3 AlongPath(const NavMeshPath& path, float distance) {
  // Each leg passed is taken off the distance. With legs of 3 and 4 metres, a distance of 5 leaves
  // 2 on the second leg, which is halfway along it.
  for (size_t i = 1; i < path.corners.size(); ++i) {
    const float leg = glm::distance(path.corners[i - 1], path.corners[i]);
    if (distance <= leg) return glm::mix(path.corners[i - 1], path.corners[i], distance / leg);
    distance -= leg;
  }
  // Needs a path with at least one corner, since back() on an empty list is undefined.
  return path.corners.back();
}

TEST_F(NavigationTest, ChasingATargetEveryFrameSearchesAtMostEveryTenStepsAndStillCatchesIt) {
  BuildZigZag();
  Bake();
  // The target walks the zig-zag at 2 m/s, across many polygons, with the agent behind it.
  const NavMeshPath route = NavMesh::CalculatePath({-6, 0, 0}, {8, 0, 0});
  ASSERT_EQ(route.status, NavMeshPathStatus::Complete);
  NavMeshAgent* agent = Agent({-8, 0, 0});
  Vector3 target = route.corners.front();
  int frames = 0;
  // Length / 2 seconds is just the time the target needs for the whole route at 2 m/s.
  RunUntil([] { return false; }, route.Length() / 2, [&] {
    target = AlongPath(route, 2.0f * static_cast<float>(frames++ * kFrame));
    agent->SetDestination(target);
  });
  // Adding 0.5 before the cut to int rounds to the nearest step, so a small error in the summed
  // time can't lose one.
  const int steps = static_cast<int>(engine.time().time / kFixedStep + 0.5);
  EXPECT_GE(agent->replanCount(), 2);  // it did leave the end polygon, more than once
  // One search is allowed per kReplanSteps steps, plus the first, which doesn't wait. With 10
  // steps between searches, 300 steps allow 31.
  EXPECT_LE(agent->replanCount(), steps / AgentMotion::kReplanSteps + 1);

  // Once the target stands still the agent gets there.
  EXPECT_LT(RunUntil([&] { return FlatDistance(agent->transform().position(), target) < 0.05f; }, 15,
                     [&] { agent->SetDestination(target); }),
            15);
}

TEST_F(NavigationTest, ADestinationThatJumpsFarIsSearchedAtOnceAndANearbyOneWaitsItsTurn) {
  BuildZigZag();
  Bake();
  // Two points under a metre apart, in different polygons of the mesh, well away from the start.
  std::optional<NavPoint> first, second;
  // The polygons depend on the bake, so the pair is looked for on a grid instead of being written
  // down. Both loops stop as soon as second is set, before first can be overwritten, so the two
  // belong together.
  for (float x = 1; x < 9 && !second; x += 0.25f) {
    for (float z = -5; z < 5 && !second; z += 0.25f) {
      // The small search range keeps a found point next to the probed one; a probe inside a wall
      // finds nothing and is passed over.
      first = navigation.mesh()->Nearest({x, 0, z}, Vector3(0.05f));
      const auto next = navigation.mesh()->Nearest({x + 0.5f, 0, z}, Vector3(0.05f));
      if (first && next && next->polygon != first->polygon) second = next;
    }
  }
  ASSERT_TRUE(second) << "no polygon boundary found";
  NavMeshAgent* agent = Agent({-8, 0, 0});
  // Makes the first search, so the far jump after one step is the second and comes well before the
  // waiting time is over.
  ASSERT_TRUE(agent->SetDestination({-6, 0, -4}));
  engine.Step(kFixedStep);
  ASSERT_TRUE(agent->SetDestination(first->position));  // a new patrol point, far away: searched at once
  EXPECT_EQ(agent->replanCount(), 2);
  ASSERT_TRUE(agent->SetDestination(second->position));  // nearby but in another polygon: waits
  EXPECT_EQ(agent->replanCount(), 2);
  // The new destination is taken over at once; only the search for its path is put off.
  EXPECT_LT(glm::distance(agent->destination(), second->position), 1e-3f);
  // Runs one step fewer than the waiting time, so the count must still be 2, and the next step
  // makes the third search.
  for (int step = 1; step < AgentMotion::kReplanSteps; ++step) engine.Step(kFixedStep);
  EXPECT_EQ(agent->replanCount(), 2);
  engine.Step(kFixedStep);
  EXPECT_EQ(agent->replanCount(), 3);
  EXPECT_LT(RunUntil([&] { return AtRest(*agent) && agent->remainingDistance() < 0.01f; }, 15), 15);
  EXPECT_LT(FlatDistance(agent->transform().position(), second->position), 0.05f);
}

class StoppingDistances : public NavigationTest, public ::testing::WithParamInterface<float> {};

TEST_P(StoppingDistances, TheAgentHaltsThatFarShortOfItsDestination) {
  Floor(-10, -6, 10, 6);
  Bake();
  NavMeshAgent* agent = Agent({-6, 0, 0});
  agent->stoppingDistance = GetParam();
  ASSERT_TRUE(agent->SetDestination({6, 0, 0}));
  // An agent is also at rest before it sets off, so the first second doesn't count as having
  // arrived.
  EXPECT_LT(RunUntil([&] { return AtRest(*agent) && engine.time().time > 1; }, 10), 10);
  EXPECT_NEAR(FlatDistance(agent->transform().position(), {6, 0, 0}), GetParam(), 0.03f);
  // The remaining distance is measured to the destination and not to the stopping point, so it
  // ends at the stopping distance instead of zero.
  EXPECT_NEAR(agent->remainingDistance(), GetParam(), 0.03f);
}

// Zero covers the plain case, where the agent goes all the way.
INSTANTIATE_TEST_SUITE_P(Navigation, StoppingDistances, ::testing::Values(0.0f, 0.5f, 2.0f));

TEST_F(NavigationTest, AnObjectMovedByGameCodeReattachesWhereItIsAndCarriesOn) {
  Floor(-10, -6, 10, 6);
  Bake();
  NavMeshAgent* agent = Agent({-8, 0, 0});
  ASSERT_TRUE(agent->SetDestination({8, 0, 0}));
  engine.RunFor(0.5);
  const int replans = agent->replanCount();

  // Moving the transform behind the agent's back counts as a teleport. The next step puts the
  // agent on the floor below the new place and searches once more from there, with the destination
  // kept.
  agent->transform().SetPosition({2, 1, 4});  // respawned a metre above the floor
  engine.Step(kFixedStep);
  EXPECT_LT(FlatDistance(agent->transform().position(), {2, 0, 4}), 0.1f);
  EXPECT_NEAR(agent->transform().position().y, 0.0f, 0.05f);
  EXPECT_EQ(agent->replanCount(), replans + 1);
  EXPECT_LT(RunUntil([&] { return FlatDistance(agent->transform().position(), {8, 0, 0}) < 0.05f; }, 10), 10);
}

TEST_F(NavigationTest, TurningTheObjectByGameCodeIsNotATeleport) {
  Floor(-10, -6, 10, 6);
  Bake();
  NavMeshAgent* agent = Agent({-8, 0, 0});
  // Leaves the facing to game code, so the agent doesn't turn the object back while the loop turns
  // it.
  agent->updateRotation = false;
  ASSERT_TRUE(agent->SetDestination({8, 0, 0}));
  engine.RunFor(0.5);
  const int replans = agent->replanCount();
  for (int i = 0; i < 30; ++i) {
    agent->transform().LookAt({0, 0, 10});
    engine.Step(kFrame);
  }
  // Only a changed position may count as a teleport; if turning did too, each pass would search
  // again and restart the walk.
  EXPECT_EQ(agent->replanCount(), replans);
  EXPECT_GT(agent->velocity().x, 3.0f);  // still walking at full speed, not restarted from rest
}

TEST_F(NavigationTest, WarpMovesTheAgentAtOnceAndRefusesAPlaceOffTheMesh) {
  Floor(-10, -6, 10, 6);
  Bake();
  NavMeshAgent* agent = Agent({-8, 0, 0});
  ASSERT_TRUE(agent->SetDestination({8, 0, 0}));
  // A refused warp leaves the agent where it was, with its path.
  EXPECT_FALSE(agent->Warp({50, 0, 50}));
  EXPECT_LT(FlatDistance(agent->transform().position(), {-8, 0, 0}), 0.01f);
  ASSERT_TRUE(agent->Warp({5, 0, -3}));
  EXPECT_LT(FlatDistance(agent->transform().position(), {5, 0, -3}), 0.01f);
  EXPECT_TRUE(agent->hasPath());
  // No step has run since the warp, so the path was already renewed from the new place: 3 metres
  // along each axis, about 4.24 in all.
  EXPECT_NEAR(agent->remainingDistance(), glm::distance(Vector3(5, 0, -3), Vector3(8, 0, 0)), 0.05f);
}

TEST_F(NavigationTest, IsStoppedHaltsTheAgentButKeepsItsPath) {
  Floor(-10, -6, 10, 6);
  Bake();
  NavMeshAgent* agent = Agent({-8, 0, 0});
  ASSERT_TRUE(agent->SetDestination({8, 0, 0}));
  engine.RunFor(1.0);
  agent->isStopped = true;
  EXPECT_LT(RunUntil([&] { return AtRest(*agent); }, 2), 2);
  const Vector3 heldAt = agent->transform().position();
  engine.RunFor(1.0);
  // Compared exactly, because a held agent mustn't drift at all.
  EXPECT_EQ(agent->transform().position(), heldAt);
  EXPECT_TRUE(agent->hasPath());
  // Clearing the flag is enough to go on; the destination needn't be set again.
  agent->isStopped = false;
  EXPECT_LT(RunUntil([&] { return FlatDistance(agent->transform().position(), {8, 0, 0}) < 0.05f; }, 10), 10);

  agent->ResetPath();
  EXPECT_FALSE(agent->hasPath());
  // Without a path the remaining distance is 0, the same as on arrival, so code that waits for
  // arrival must also look at hasPath.
  EXPECT_EQ(agent->remainingDistance(), 0.0f);
}

TEST_F(NavigationTest, AnAgentTurnsTowardItsPathNoFasterThanItsAngularSpeed) {
  Floor(-10, -6, 10, 6);
  Bake();
  NavMeshAgent* agent = Agent({0, 0, 5});
  agent->angularSpeed = 90;
  ASSERT_TRUE(agent->SetDestination({0, 0, -5}));  // straight behind it
  const float before = YawDegrees(agent->transform());
  engine.Step(kFixedStep);
  // The remainder brings the difference into -180 to 180: a turn from 170 to -170 counts as 20
  // degrees and not 340.
  const float turned = std::abs(std::remainder(YawDegrees(agent->transform()) - before, 360.0f));
  EXPECT_GT(turned, 0.5f);
  EXPECT_LE(turned, 90 * kFixedStep + 1e-3);
  // Half a turn at 90 degrees a second takes 2 seconds, which leaves half a second to spare.
  engine.RunFor(2.5);
  EXPECT_GT(glm::dot(agent->transform().forward(), Vector3(0, 0, -1)), 0.99f);
}

// The destination is refused and the warning isn't repeated while the agent waits. Once a mesh is
// baked, the same agent can use it without being made anew.
TEST_F(NavigationTest, AnAgentWithoutAMeshStaysPutAndWarnsOnce) {
  LogCapture log;
  NavMeshAgent* agent = Agent({1, 0, 2});
  EXPECT_FALSE(agent->SetDestination({5, 0, 5}));
  engine.RunFor(1.0);
  EXPECT_EQ(agent->transform().position(), Vector3(1, 0, 2));
  EXPECT_FALSE(agent->isOnNavMesh());
  EXPECT_EQ(log.CountContaining(LogLevel::Warning, "NavMeshAgent 'Agent' has no navigation mesh"), 1);

  Floor(-10, -6, 10, 6);
  Bake();
  EXPECT_TRUE(agent->SetDestination({5, 0, 5}));
  EXPECT_LT(RunUntil([&] { return FlatDistance(agent->transform().position(), {5, 0, 5}) < 0.05f; }, 5), 5);
}

TEST_F(NavigationTest, AnAgentFarFromTheMeshStaysPutAndWarnsOnce) {
  LogCapture log;
  Floor(-10, -6, 10, 6);
  Bake();
  // The floor ends at x = 10 and z = 6, too far away to attach to, so the agent mustn't be pulled
  // over to it.
  NavMeshAgent* agent = Agent({40, 0, 40});
  EXPECT_FALSE(agent->SetDestination({5, 0, 5}));
  engine.RunFor(1.0);
  EXPECT_EQ(agent->transform().position(), Vector3(40, 0, 40));
  EXPECT_EQ(log.CountContaining(LogLevel::Warning, "is not near the navigation mesh"), 1);
}

}  // namespace
}  // namespace tiptoe::navtest

#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigidbody.h"

namespace tiptoe::navtest {
namespace {

// Body and agent both act on the same transform. The single search shows that the physics isn't
// taken for a teleport, and the height shows that gravity doesn't pull the agent down.
TEST_F(NavigationTest, AnAgentOnADynamicBodyWalksAtItsSpeedAndPlansOnce) {
  Floor(-10, -6, 10, 6);
  Bake();
  NavMeshAgent* agent = Agent({-8, 1, 0});
  // Keeps the object's origin 1 metre above the floor, which is why the height is expected to stay
  // at 1.
  agent->baseOffset = 1;
  agent->gameObject()->AddComponent<CapsuleCollider>();
  agent->gameObject()->AddComponent<Rigidbody>();  // dynamic, falling: an enemy that can be knocked over
  ASSERT_TRUE(agent->SetDestination({8, 0, 0}));
  const float startX = agent->transform().position().x;
  // Reaching 3.5 m/s takes about 0.44 s and costs 3.5² / 16 = 0.77 m of the 10.5 m that 3 s at
  // full speed would give.
  engine.RunFor(3.0);
  // 3 s at 3.5 m/s after speeding up at 8 m/s²: about 9.7 m.
  EXPECT_GT(agent->transform().position().x - startX, 9.0f);
  EXPECT_EQ(agent->replanCount(), 1);
  EXPECT_NEAR(agent->transform().position().y, 1.0f, 0.05f);
}

// Switching off the component and deactivating its object must have the same effect: the path is
// gone at once.
TEST_F(NavigationTest, DisablingOrDeactivatingAnAgentDropsItsPath) {
  Floor(-10, -6, 10, 6);
  Bake();
  for (const bool deactivate : {false, true}) {
    SCOPED_TRACE(deactivate ? "deactivated" : "disabled");
    NavMeshAgent* agent = Agent({-8, 0, 0});
    ASSERT_TRUE(agent->SetDestination({8, 0, 0}));
    engine.RunFor(0.5);
    if (deactivate) agent->gameObject()->SetActive(false);
    else agent->SetEnabled(false);
    EXPECT_FALSE(agent->hasPath());
    if (deactivate) agent->gameObject()->SetActive(true);
    else agent->SetEnabled(true);
    const Vector3 resumedAt = agent->transform().position();
    engine.RunFor(1.0);
    // Switching the agent on again doesn't bring the path back, so the caller has to set the
    // destination anew.
    EXPECT_FALSE(agent->hasPath());
    EXPECT_LT(FlatDistance(agent->transform().position(), resumedAt), 0.01f);
    // Clears the floor for the next round, whose agent starts from the same place and shouldn't
    // meet this one.
    Object::Destroy(agent->gameObject());
  }
}

}  // namespace
}  // namespace tiptoe::navtest
