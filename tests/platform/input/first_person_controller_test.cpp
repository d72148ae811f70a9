/*
 * Runs a first-person controller through real engine frames and checks the displacements it asks
 * for and the rotations it writes. The fixture builds a body with a child camera pivot and a motor
 * that records displacements instead of applying them. A test sets input through the static
 * InputFeed, steps the engine by one fixed step, then reads the recorded moves or the transforms.
 * The last test builds its own engine and leaves the motor out.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/frame/engine.h"
#include "platform/input/character_motor.h"
#include "platform/input/first_person_controller.h"
#include "platform/input/input_feed.h"
#include "platform/log/debug_log.h"
#include "platform/objects/game_object.h"

namespace tiptoe {
namespace {

class MotorDouble : public Component, public CharacterMotor {
 public:
  // One entry per Move call, so the size also tells how many times the controller moved.
  std::vector<Vector3> moves;
  bool grounded = true;
  void Move(const Vector3& displacement) override { moves.push_back(displacement); }
  bool IsGrounded() const override { return grounded; }
};

class FirstPersonTest : public ::testing::Test {
 protected:
  FirstPersonTest() {
    body = GameObject::Create("Player");
    pivot = GameObject::Create("Camera");
    pivot->transform().SetParent(&body->transform(), false);
    motor = body->AddComponent<MotorDouble>();
    controller = body->AddComponent<FirstPersonController>();
    controller->cameraPivot = pivot;
    engine.Step(0);  // Start runs; fixed steps only reach started components
  }
  // One frame of exactly one fixed step.
  void FixedFrame() { engine.Step(Time::fixedDeltaTime); }

  // Declared first, so the engine exists before the constructor body creates objects.
  Engine engine;
  GameObject* body;
  GameObject* pivot;
  MotorDouble* motor;
  FirstPersonController* controller;
};

struct WalkCase {
  float yaw;
  Vector2 axis;
  Vector3 direction;  // world direction of the step
};
void PrintTo(const WalkCase& c, std::ostream* out) {
  *out << "yaw " << c.yaw << ", stick (" << c.axis.x << ", " << c.axis.y << ")";
}

class Walking : public FirstPersonTest, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(Walking, StepsAlongTheAxisRelativeToTheBodysYaw) {
  const WalkCase& c = GetParam();
  body->transform().SetEulerAngles({0, c.yaw, 0});
  pivot->transform().SetLocalEulerAngles({-30, 0, 0});  // looking up must not tilt the walk
  InputFeed::SetMoveAxis(c.axis);
  FixedFrame();
  ASSERT_EQ(motor->moves.size(), 1u);
  // Walking speed is 3.5 units per second, so one step covers 3.5 times the fixed step.
  const Vector3 expected = c.direction * (3.5f * Time::fixedDeltaTime);
  EXPECT_NEAR(motor->moves[0].x, expected.x, 1e-4f);
  EXPECT_NEAR(motor->moves[0].y, 0, 1e-6f);
  EXPECT_NEAR(motor->moves[0].z, expected.z, 1e-4f);
}

// Yaw 90 turns forward (+z) into +x and right (+x) into -z; at yaw 180, stick left becomes +x.
INSTANTIATE_TEST_SUITE_P(FirstPersonController, Walking,
                         ::testing::Values(WalkCase{0, {0, 1}, {0, 0, 1}}, WalkCase{90, {0, 1}, {1, 0, 0}},
                                           WalkCase{90, {1, 0}, {0, 0, -1}}, WalkCase{180, {-1, 0}, {1, 0, 0}}));

TEST_F(FirstPersonTest, LookTurnsTheBodyAndPitchesThePivotWithinItsLimit) {
  // 600 pixels at 0.15° each give the 90° expected below.
  InputFeed::SetLookDelta({600, 0});  // 0.15° per pixel
  FixedFrame();
  EXPECT_NEAR(body->transform().eulerAngles().y, 90, 1e-3f);

  InputFeed::SetLookDelta({0, 100000});  // far up
  FixedFrame();
  EXPECT_FLOAT_EQ(controller->pitch(), -80);
  // Up is negative pitch, and the Euler angle reads back as 360 - 80 = 280.
  EXPECT_NEAR(pivot->transform().localEulerAngles().x, 280, 1e-3f);
  InputFeed::SetLookDelta({0, -100000});
  FixedFrame();
  EXPECT_FLOAT_EQ(controller->pitch(), 80);
  EXPECT_NEAR(body->transform().eulerAngles().y, 90, 1e-3f);  // pitch never leaks into the body
}

TEST_F(FirstPersonTest, FallsWithGravityUntilGrounded) {
  motor->grounded = false;
  FixedFrame();
  FixedFrame();
  ASSERT_EQ(motor->moves.size(), 2u);
  const float dt = Time::fixedDeltaTime;
  // Gravity is added to the velocity before the move: the first step falls at 9.81 * dt, the
  // second at twice that, each multiplied by dt again for the displacement.
  EXPECT_NEAR(motor->moves[0].y, -9.81f * dt * dt, 1e-6f);
  EXPECT_NEAR(motor->moves[1].y, -2 * 9.81f * dt * dt, 1e-6f);
  motor->grounded = true;
  FixedFrame();
  // Landing must discard the fall speed built up over the two earlier steps, so the third move is
  // exactly level.
  EXPECT_EQ(motor->moves[2].y, 0);
}

TEST_F(FirstPersonTest, ADisabledControllerNeitherWalksNorLooks) {
  controller->SetEnabled(false);
  InputFeed::SetMoveAxis({0, 1});
  InputFeed::SetLookDelta({100, 100});
  FixedFrame();
  EXPECT_TRUE(motor->moves.empty());
  EXPECT_NEAR(body->transform().eulerAngles().y, 0, 1e-4f);
}

TEST(FirstPersonController, WithoutAMotorItWarnsOnceAndStaysPut) {
  Engine engine;
  GameObject* body = GameObject::Create("Player");
  body->AddComponent<FirstPersonController>();
  LogCapture capture;
  InputFeed::SetMoveAxis({0, 1});
  engine.RunFrames(5);
  EXPECT_EQ(capture.CountContaining(LogLevel::Warning, "has no CharacterMotor"), 1);
  EXPECT_EQ(body->transform().position(), Vector3(0, 0, 0));
}

}  // namespace
}  // namespace tiptoe
