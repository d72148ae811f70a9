/*
 * Checks the two functions that turn a distance to the player into a chase result, using tables of
 * distances on and just beside each limit.
 */
#include "ai/chase_rules.h"

#include <gtest/gtest.h>

#include <optional>

namespace tiptoe {
namespace {

struct Band {
  float distance;
  // Empty stands for no verdict, which the neighbour's rule gives from 4 to 5 inclusive.
  std::optional<ChaseResult> expected;
};

TEST(ChaseRules, TheNeighbourPatrolsBeyondFiveCatchesUnderOneAndAHalfAndKeepsItsStateFromFourToFive) {
  const Band bands[] = {
      {0.0f, ChaseResult::Caught},   {1.49f, ChaseResult::Caught},     {1.5f, ChaseResult::Chasing},
      {3.99f, ChaseResult::Chasing}, {4.0f, std::nullopt},             {4.5f, std::nullopt},
      {5.0f, std::nullopt},          {5.01f, ChaseResult::Patrolling}, {40.0f, ChaseResult::Patrolling},
  };
  for (const Band& b : bands) EXPECT_EQ(NeighbourResult(b.distance), b.expected) << "at " << b.distance;
}

TEST(ChaseRules, TheDoctorCatchesAtTwoPointSixChasesUnderEightAndPatrolsFromEight) {
  const Band bands[] = {
      {0.0f, ChaseResult::Caught},    {2.6f, ChaseResult::Caught},     {2.61f, ChaseResult::Chasing},
      {7.99f, ChaseResult::Chasing},  {8.0f, ChaseResult::Patrolling}, {30.0f, ChaseResult::Patrolling},
  };
  // Each row of this table holds a value, as the dereference requires; the doctor's rule goes from
  // chasing at 7.99 straight to patrolling at 8.0.
  for (const Band& b : bands) EXPECT_EQ(EnemyScriptResult(b.distance), *b.expected) << "at " << b.distance;
}

}  // namespace
}  // namespace tiptoe
