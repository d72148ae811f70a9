#include "ai/enemy_fixture.h"
#include "ai/enemy_script.h"
#include "ai/neighbour_ai.h"

namespace tiptoe {
namespace {

using aitest::EnemyTest;

// Two chasers come at the player from either side of a wall with one narrow doorway: they meet
// at the doorway and must go through it one after the other. A doctor's catch does not stop its
// agent, so both go on to where the player stood.
class TwoChasers : public EnemyTest {
 protected:
  void SetUp() override {
    EnemyTest::SetUp();
    navtest::Wall(-0.2f, -20, 0.2f, -0.7f);
    navtest::Wall(-0.2f, 0.7f, 0.2f, 20);
    ASSERT_TRUE(navigation.Bake().ok);
    player->transform().SetPosition({2.5f, 0, 0});
  }

  template <class Enemy>
  float ClosestApproach(Enemy* a, Enemy* b, double seconds) {
    float closest = 100;
    for (double t = 0; t < seconds; t += kFrame) {
      engine.Step(kFrame);
      closest = std::min(closest, Flat(a->transform().position(), b->transform().position()));
    }
    return closest;
  }
};

TEST_F(TwoChasers, DoctorsConvergingOnThePlayerNeverWalkThroughEachOther) {
  auto add = [&](const char* name, const Vector3& at) {
    auto* doctor = Body(name, at)->AddComponent<EnemyScript>();
    doctor->objectToChase = player;
    return doctor;
  };
  EnemyScript* a = add("DoctorA", {-4, 0, -2.5f});
  EnemyScript* b = add("DoctorB", {-4, 0, 2.5f});
  EXPECT_GE(ClosestApproach(a, b, 10), 2 * navigation.settings().agentRadius - 0.05f);
  EXPECT_FALSE(a->Check && b->Check) << "one of them got through and caught the player";
  EXPECT_LT(Flat(a->transform().position(), b->transform().position()), 1.5f) << "they did converge";
}

}  // namespace
}  // namespace tiptoe
