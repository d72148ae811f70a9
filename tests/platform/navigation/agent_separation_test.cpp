/*
 * Bakes small floors and lets agents meet on them, to check that they keep apart without being
 * pushed through walls or across floors. Each test builds its geometry first, then bakes, then
 * adds agents, since the agents need the finished mesh.
 */
#include <gtest/gtest.h>

#include "platform/navigation/navigation_fixture.h"

namespace tiptoe::navtest {
namespace {

class AgentSeparation : public NavigationTest {
 protected:
  // Two agents just touch when their centres are two radii apart.
  float Apart() const { return 2 * navigation.settings().agentRadius; }
};

TEST_F(AgentSeparation, TwoAgentsSentToOnePlaceEndSideBySideAndNeverInEachOther) {
  Floor(-10, -6, 10, 6);
  Bake();
  NavMeshAgent* a = Agent({-6, 0, -1}, "A");
  NavMeshAgent* b = Agent({-6, 0, 1}, "B");
  ASSERT_TRUE(a->SetDestination({6, 0, 0}));
  ASSERT_TRUE(b->SetDestination({6, 0, 0}));
  float closest = 100;
  // The condition is never met, so the run lasts its full 8 seconds and the closest approach is
  // taken over all of it.
  RunUntil([] { return false; }, 8, [&] {
    closest = std::min(closest, FlatDistance(a->transform().position(), b->transform().position()));
  });
  EXPECT_GE(closest, Apart() - 0.01f);
  // Both can't stand on the goal, so each may end up to one diameter away.
  EXPECT_LT(FlatDistance(a->transform().position(), {6, 0, 0}), Apart());
  EXPECT_LT(FlatDistance(b->transform().position(), {6, 0, 0}), Apart());
}

TEST_F(AgentSeparation, AgentsOnOneSpotPartTheSameWayEveryRun) {
  Floor(-5, -5, 5, 5);
  Bake();
  NavMeshAgent* first = Agent({1, 0, 1}, "First");
  NavMeshAgent* second = Agent({1, 0, 1}, "Second");
  first->SetDestination({1, 0, 1});
  second->SetDestination({1, 0, 1});
  engine.Step(Time::fixedDeltaTime);  // one fixed step
  // With no distance between them there is no direction to push in, so a fixed one is used: each
  // moves half the gap along x, the first one down and the second one up.
  EXPECT_NEAR(first->transform().position().x, 1 - Apart() / 2, 1e-3f);
  EXPECT_NEAR(second->transform().position().x, 1 + Apart() / 2, 1e-3f);
  EXPECT_NEAR(first->transform().position().z, 1, 1e-3f);
}

TEST_F(AgentSeparation, APushNeverCarriesAnAgentThroughAWall) {
  Floor(-6, -4, 6, 4);
  const Footprint wall = Wall(-0.2f, -4, 0.2f, 4);
  Bake();
  NavMeshAgent* against = Agent({-0.6f, 0, 0}, "AgainstTheWall");
  NavMeshAgent* pusher = Agent({-4, 0, 0}, "Pusher");
  // The goal lies between the other agent and the wall, so the pusher keeps pressing it against
  // the wall face at x = -0.2.
  pusher->SetDestination({-0.3f, 0, 0});
  RunUntil([] { return false; }, 4, [&] {
    pusher->SetDestination({-0.3f, 0, 0});
    EXPECT_FALSE(wall.Contains(against->transform().position()));
    EXPECT_LT(against->transform().position().x, -0.2f);
  });
  EXPECT_GE(FlatDistance(against->transform().position(), pusher->transform().position()), Apart() - 0.05f);
}

TEST_F(AgentSeparation, AgentsOnDifferentFloorsDoNotPushEachOther) {
  Floor(-5, -5, 5, 5);
  // The slab is centred at 2.9 and 0.2 thick, so its top is at 3, right above the lower agent.
  // Flat distance alone would make the two overlap.
  StaticBox("Upstairs", {0, 2.9f, 0}, {6, 0.2f, 6}, true);
  Bake();
  NavMeshAgent* below = Agent({0, 0, 0}, "Below");
  NavMeshAgent* above = Agent({0, 3, 0}, "Above");
  engine.RunFor(0.5);
  EXPECT_LT(FlatDistance(below->transform().position(), {0, 0, 0}), 1e-3f);
  EXPECT_LT(FlatDistance(above->transform().position(), {0, 3, 0}), 1e-3f);
}

}  // namespace
}  // namespace tiptoe::navtest
