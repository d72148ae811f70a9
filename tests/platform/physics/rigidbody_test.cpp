/*
 * Runs rigid bodies through real physics steps and checks where they end up. The tests build a
 * small scene, set up a body, advance it with StepFixed and then read the transform, the velocity
 * or a raycast. A fixed step is 0.02 seconds, so 25 steps are half a second; the bounds are loose
 * enough to allow for the integrator's error.
 */
#include <gtest/gtest.h>

#include "platform/physics/physics_fixture.h"
#include "platform/physics/physics.h"

namespace tiptoe {
namespace {

using physics_test::MakeFloor;
using physics_test::MakeSphere;
using physics_test::StepFixed;

Rigidbody* AddBody(GameObject& o, bool gravity = true) {
  auto* rb = o.AddComponent<Rigidbody>();
  rb->useGravity = gravity;
  return rb;
}

TEST(Rigidbodies, ASphereFallsAndComesToRestOnAFloor) {
  // Collider and body may be added in either order, and the ball has to fall and settle the same
  // way in both.
  for (bool bodyFirst : {false, true}) {
    SCOPED_TRACE(bodyFirst);
    Engine engine;
    MakeFloor();
    GameObject* ball = GameObject::Create("Ball");
    ball->transform().SetPosition({0, 5, 0});
    Rigidbody* rb = bodyFirst ? AddBody(*ball) : nullptr;
    ball->AddComponent<SphereCollider>();
    if (!bodyFirst) rb = AddBody(*ball);
    // Half a second of free fall covers about 1.2 units, from 5 to roughly 3.8, at a speed near
    // 4.9. The bounds below tell this from a ball that hangs still or drops at once.
    StepFixed(engine, 25);
    const float midway = ball->transform().position().y;
    EXPECT_LT(midway, 4.0f);
    EXPECT_GT(midway, 1.0f);
    EXPECT_LT(rb->velocity().y, -3.0f);
    StepFixed(engine, 125);
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(glm::length(rb->velocity()), 0.0f, 0.05f);
  }
}

TEST(Rigidbodies, RemovingTheBodyLeavesItsColliderWhereItWas) {
  Engine engine;
  GameObject* ball = MakeSphere("Ball", {0, 10, 0});
  Rigidbody* rb = AddBody(*ball);
  StepFixed(engine, 20);
  Object::Destroy(rb);
  // Destroy takes effect at the end of a frame, so one step passes before the height is sampled;
  // the body could otherwise still move the ball after the sample.
  StepFixed(engine);
  const float y = ball->transform().position().y;
  ASSERT_LT(y, 9.5f);
  StepFixed(engine, 20);
  EXPECT_FLOAT_EQ(ball->transform().position().y, y);
  const auto hit = Physics::Raycast({0, 20, 0}, {0, -1, 0});
  ASSERT_TRUE(hit);
  // The ray comes down on the top of the sphere, one radius of 0.5 above its centre, which shows
  // that the collider stopped where the transform did.
  EXPECT_NEAR(hit->point.y, y + 0.5f, 1e-3f);
}

TEST(Rigidbodies, FreezeConstraintsHoldTheirAxes) {
  struct Case {
    RigidbodyConstraints constraints;
    bool xMoves, yMoves, turns;
  };
  const Case cases[] = {
      {RigidbodyConstraints::None, true, true, true},
      {RigidbodyConstraints::FreezePositionY, true, false, true},
      {RigidbodyConstraints::FreezePositionX, false, true, true},
      {RigidbodyConstraints::FreezeRotation, true, true, false},
      {RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotationY, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.constraints));
    Engine engine;
    GameObject* box = physics_test::MakeBox("Box", {0, 10, 0});
    Rigidbody* rb = AddBody(*box);
    rb->constraints = c.constraints;
    rb->SetVelocity({2, 0, 0});
    rb->SetAngularVelocity({0, 3, 0});
    // In one second a free box drifts about 2 along x, falls about 4.9 and turns about 3 radians,
    // well past the thresholds of 1, 1 and 0.5. The spin is about y alone, so FreezeRotationY is
    // enough to stop it.
    StepFixed(engine, 50);
    const Vector3 p = box->transform().position();
    EXPECT_EQ(std::abs(p.x) > 1.0f, c.xMoves) << p.x;
    EXPECT_EQ(std::abs(p.y - 10) > 1.0f, c.yMoves) << p.y;
    const float turned = glm::angle(box->transform().rotation());
    EXPECT_EQ(turned > 0.5f, c.turns) << turned;
  }
}

TEST(Rigidbodies, SwitchingGravityOffMidFallStopsTheAcceleration) {
  Engine engine;
  GameObject* ball = MakeSphere("Ball", {0, 100, 0});
  Rigidbody* rb = AddBody(*ball);
  StepFixed(engine, 25);
  const float falling = rb->velocity().y;
  ASSERT_LT(falling, -4.0f);
  rb->useGravity = false;
  const float before = ball->transform().position().y;
  StepFixed(engine, 25);
  EXPECT_NEAR(rb->velocity().y, falling, 0.01f);
  // With no acceleration the distance is speed times time: 25 steps of 0.02 give the factor 0.5,
  // so a fall at -4.9 covers about 2.45.
  EXPECT_NEAR(ball->transform().position().y, before + falling * 0.5f, 0.05f);
  rb->useGravity = true;
  StepFixed(engine, 25);
  EXPECT_LT(rb->velocity().y, falling - 4.0f);
}

TEST(Rigidbodies, AddForceReadsItsVectorByMode) {
  struct Case {
    ForceMode mode;
    float expectedSpeed;  // after one step, for 10 along x on 2 kg
  };
  // Force is divided by the mass and spread over the step, giving 0.1; Acceleration ignores the
  // mass, giving 0.2; Impulse is divided by the mass alone, giving 5; VelocityChange is taken as
  // it is, giving 10.
  const Case cases[] = {
      {ForceMode::Force, 10.0f / 2 * 0.02f},
      {ForceMode::Acceleration, 10.0f * 0.02f},
      {ForceMode::Impulse, 10.0f / 2},
      {ForceMode::VelocityChange, 10.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    Engine engine;
    GameObject* ball = MakeSphere("Ball", {0, 0, 0});
    Rigidbody* rb = AddBody(*ball, false);
    rb->mass = 2;
    rb->AddForce({10, 0, 0}, c.mode);
    StepFixed(engine);
    EXPECT_NEAR(rb->velocity().x, c.expectedSpeed, 1e-3f);
    StepFixed(engine);  // a force lasts one step; the rest keep their speed
    EXPECT_NEAR(rb->velocity().x, c.expectedSpeed, 1e-3f);
  }
}

TEST(Rigidbodies, AKinematicBodyStaysUntilMadeDynamic) {
  Engine engine;
  GameObject* ball = MakeSphere("Ball", {0, 10, 0});
  Rigidbody* rb = AddBody(*ball);
  rb->isKinematic = true;
  // The push must be dropped, not kept for later: if it were applied once the body turns dynamic,
  // the ball would shoot upwards and fail the last check.
  rb->AddForce({0, 100, 0}, ForceMode::VelocityChange);  // ignored while kinematic
  StepFixed(engine, 20);
  EXPECT_FLOAT_EQ(ball->transform().position().y, 10.0f);
  rb->isKinematic = false;
  StepFixed(engine, 20);
  EXPECT_LT(ball->transform().position().y, 9.5f);
}

TEST(Rigidbodies, GameCodeCanTeleportADynamicBody) {
  Engine engine;
  GameObject* ball = MakeSphere("Ball", {0, 10, 0});
  AddBody(*ball);
  StepFixed(engine, 10);
  ball->transform().SetPosition({5, 50, 0});
  StepFixed(engine);
  const Vector3 p = ball->transform().position();
  EXPECT_NEAR(p.x, 5.0f, 1e-4f);
  // Even with the 2 or so units per second gained before the jump, one step lowers the ball by
  // only about 0.04, inside the tolerance.
  EXPECT_NEAR(p.y, 50.0f, 0.1f);
  EXPECT_LT(p.y, 50.0f);  // still falling from there
}

TEST(Rigidbodies, ACarriedBodyFollowsItsParentThenFallsWhenReleased) {
  Engine engine;
  GameObject* hand = GameObject::Create("HoldPoint");
  hand->transform().SetPosition({0, 2, 0});
  GameObject* item = MakeSphere("Bottle", {3, 1, 0}, 0.2f);
  Rigidbody* rb = AddBody(*item);
  StepFixed(engine, 5);
  ASSERT_FALSE(rb->followsTransform());

  item->transform().SetParent(&hand->transform(), false);
  item->transform().SetLocalPosition({0, 0, 1});
  // The hand ends at x = 3, which puts the item at (3, 2, 1). The ray below is aimed down at that
  // spot.
  for (int i = 1; i <= 30; ++i) {
    hand->transform().SetPosition({0.1f * static_cast<float>(i), 2, 0});
    StepFixed(engine);
  }
  EXPECT_TRUE(rb->followsTransform());
  // Gravity is still switched on for this body, so any fall while it is carried would show up as a
  // drift in the local position.
  EXPECT_NEAR(glm::length(item->transform().localPosition() - Vector3{0, 0, 1}), 0.0f, 1e-5f);
  // The collider went along with it, not only the transform.
  const auto hit = Physics::Raycast({3, 5, 1}, {0, -1, 0}, 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject, item);

  item->transform().SetParent(nullptr);
  StepFixed(engine);
  EXPECT_FALSE(rb->followsTransform());
  // One step of gravity gives about -0.2. Speed built up over the 30 carried steps would be near
  // -5.9 and fail.
  EXPECT_GT(rb->velocity().y, -0.5f);  // starts from rest
  StepFixed(engine, 20);
  EXPECT_LT(item->transform().position().y, 1.5f);
}

TEST(Rigidbodies, ABodyThatStartsUnderAParentSimulates) {
  Engine engine;
  GameObject* group = GameObject::Create("Props");
  group->transform().SetPosition({10, 0, 0});
  GameObject* crate = GameObject::Create("Crate");
  crate->transform().SetParent(&group->transform(), false);
  crate->transform().SetLocalPosition({0, 5, 0});
  crate->AddComponent<BoxCollider>();
  Rigidbody* rb = AddBody(*crate);
  StepFixed(engine, 20);
  // Having a parent does not by itself make a body follow its transform. This one is parented
  // before its body exists and simulates, unlike the bottle above, which was already simulating
  // when it was picked up.
  EXPECT_FALSE(rb->followsTransform());
  EXPECT_LT(crate->transform().position().y, 4.5f);
  // The parent sits at x = 10, so a simulated world position written back as a local one would
  // land the crate near 20.
  EXPECT_NEAR(crate->transform().position().x, 10.0f, 1e-4f);
}

}  // namespace
}  // namespace tiptoe
