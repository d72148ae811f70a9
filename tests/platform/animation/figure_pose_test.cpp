/*
 * Checks how a figure is posed, first as plain calculation and then on live objects. The
 * FigurePoseAt tests pass in a pose, the seconds spent in it, a stride phase and a stride amount,
 * and compare the joint angles that come back without running an engine. The FigureTest fixture
 * builds a small hierarchy with an Animator and a FigurePose on its root. Its tests set triggers,
 * bools, movement or a look target, step the engine, and read the result from the transforms, so a
 * change shows only after a step.
 */
#include "platform/animation/figure_pose.h"

#include <gtest/gtest.h>

#include "platform/frame/engine.h"
#include "platform/objects/game_object.h"

namespace tiptoe {
namespace {

constexpr double kFrame = 1.0 / 60;

TEST(FigurePoseAt, StridesSwingTheLegsAgainstEachOtherAndTheArmsAgainstTheLegs) {
  const FigureStyle style;
  for (float phase : {0.1f, 0.25f, 0.6f, 0.8f}) {
    const FigureJoints j = FigurePoseAt({Pose::Walk, 0, phase, 1}, style);
    EXPECT_NE(j.leftLeg.x, 0) << phase;
    EXPECT_FLOAT_EQ(j.leftLeg.x, -j.rightLeg.x) << phase;
    // A negative product means opposite signs whichever leg is in front, so one check serves all
    // four phases. It also fails if the arm hangs still at zero.
    EXPECT_LT(j.leftLeg.x * j.leftArm.x, 0) << "the left arm swings back as the left leg goes forward";
  }
  // Only the last value differs from a full stride at phase 0.25, so the stride amount alone must
  // take the swing away.
  const FigureJoints standing = FigurePoseAt({Pose::Walk, 0, 0.25f, 0}, style);
  EXPECT_FLOAT_EQ(standing.leftLeg.x, 0) << "told to walk but not moving: legs together";
}

TEST(FigurePoseAt, RunningSwingsWiderAndLeansForward) {
  const FigureStyle style;
  const FigureJoints walk = FigurePoseAt({Pose::Walk, 0, 0.25f, 1}, style);
  const FigureJoints run = FigurePoseAt({Pose::Run, 0, 0.25f, 1}, style);
  EXPECT_GT(std::abs(run.leftLeg.x), std::abs(walk.leftLeg.x));
  EXPECT_GT(run.body.x, 5) << "leaning forward";
  EXPECT_FLOAT_EQ(walk.body.x, 0);
}

TEST(FigurePoseAt, ASlapRaisesTheRightArmThenBringsItDownAcross) {
  const FigureStyle style;
  // Negative x lifts the arm, so a later, larger x means that it has come down again.
  const FigureJoints raised = FigurePoseAt({Pose::Strike, 0.17f, 0, 0}, style);
  const FigureJoints done = FigurePoseAt({Pose::Strike, 0.5f, 0, 0}, style);
  EXPECT_LT(raised.rightArm.x, -120) << "up over the head";
  EXPECT_GT(done.rightArm.x, raised.rightArm.x);
  EXPECT_GT(done.rightArm.z, 30) << "across the body";
  EXPECT_FLOAT_EQ(done.leftArm.x, 0);
}

TEST(FigurePoseAt, AFallTopplesTheBodyOntoTheFloorAndItStaysThere) {
  const FigureStyle style;
  // An even fall that reached -88 by 0.6 s would already be near -14.7 at 0.1 s, so the bound of
  // -10 demands a slow start.
  EXPECT_GT(FigurePoseAt({Pose::Fall, 0.1f, 0, 0}, style).body.x, -10) << "the fall starts slowly";
  // The second time lies far past the end of the fall and must not turn the body any further.
  for (float t : {0.6f, 3.0f}) {
    const FigureJoints lying = FigurePoseAt({Pose::Fall, t, 0, 0}, style);
    EXPECT_NEAR(lying.body.x, -88, 0.01f);
    EXPECT_GT(lying.bodyOffset.y, 0.1f);
  }
}

class FigureTest : public ::testing::Test {
 protected:
  // Members are initialised in declaration order, so the engine is up before the root is created,
  // and the root exists before the animator is added to it.
  Engine engine;
  GameObject* root = GameObject::Create("Figure");
  Animator* animator = root->AddComponent<Animator>();
  FigurePose* figure = nullptr;
  GameObject *body = nullptr, *head = nullptr, *leftLeg = nullptr;

  void SetUp() override {
    body = Part("Body", root, {0, 0, 0});
    head = Part("Head", body, {0, 1.6f, 0});
    leftLeg = Part("LeftLeg", body, {-0.1f, 0.9f, 0});
    figure = root->AddComponent<FigurePose>();
    figure->Body = body;
    figure->Head = head;
    figure->LeftLeg = leftLeg;
  }

  static GameObject* Part(const char* name, GameObject* parent, const Vector3& at) {
    GameObject* o = GameObject::Create(name);
    o->transform().SetParent(&parent->transform(), false);
    o->transform().SetLocalPosition(at);
    return o;
  }

  // Walks the figure along +z at `speed` for `seconds`, saying "walk" every frame as its script would.
  void Walk(float speed, double seconds) {
    // Walk(1.2f, kFrame) runs exactly one frame, because t is 0 on the first pass and equal to
    // kFrame on the second.
    for (double t = 0; t < seconds; t += kFrame) {
      animator->SetTrigger("walk");
      // The move comes before the step, so the step sees it: at 1.2 units a second that is 0.02 a
      // frame.
      root->transform().Translate({0, 0, speed * static_cast<float>(kFrame)});
      engine.Step(kFrame);
    }
  }

  float BodyPitch() const { return Pitch(*body); }
  // Brings angles above 180 down to negative ones, so a pitch reported as 272 reads as -88.
  static float Pitch(const GameObject& o) {
    float x = o.transform().localEulerAngles().x;
    return x > 180 ? x - 360 : x;
  }
};

TEST_F(FigureTest, LegsSwingWhileItMovesAndSettleWhenItStops) {
  // A swinging leg also passes through upright, so one reading could miss the swing; the widest of
  // 60 single-frame readings is kept.
  float widest = 0;
  for (int i = 0; i < 60; ++i) {
    Walk(1.2f, kFrame);
    widest = std::max(widest, std::abs(Pitch(*leftLeg)));
  }
  EXPECT_GT(widest, 15);
  // The walk trigger still fires every frame here, so the legs must settle because the root has
  // stopped moving.
  Walk(0, 1.0);
  EXPECT_LT(std::abs(Pitch(*leftLeg)), 1);
}

TEST_F(FigureTest, DieLaysItDownWhetherItComesAsATriggerOrAsABool) {
  animator->SetTrigger("die");
  engine.RunFor(1);
  EXPECT_NEAR(BodyPitch(), -88, 1) << "the trigger";
  engine.RunFor(3);
  EXPECT_NEAR(BodyPitch(), -88, 1) << "a knock-out does not get up";

  GameObject* other = GameObject::Create("Other");
  auto* otherAnimator = other->AddComponent<Animator>();
  GameObject* otherBody = Part("Body", other, {0, 0, 0});
  auto* otherFigure = other->AddComponent<FigurePose>();
  otherFigure->Body = otherBody;
  otherAnimator->SetBool("die", true);
  engine.RunFor(1);
  EXPECT_NEAR(Pitch(*otherBody), -88, 1) << "the bool";
  otherAnimator->SetBool("die", false);
  engine.RunFor(0.1);
  EXPECT_NEAR(Pitch(*otherBody), 0, 1) << "the bool cleared stands it up";
}

TEST_F(FigureTest, TheHeadTurnsTowardItsTargetWithinItsReachAndBackWhenLetGo) {
  GameObject* target = GameObject::Create("Target");
  target->transform().SetPosition({3, 1.6f, 3});  // 45 degrees to the right
  figure->lookTarget = target;
  engine.Step(kFrame);
  EXPECT_GT(figure->motion().headYaw, 0);
  EXPECT_LT(figure->motion().headYaw, 10) << "it turns, it does not snap";
  engine.RunFor(1);
  EXPECT_NEAR(figure->motion().headYaw, 45, 0.5f);
  EXPECT_NEAR(head->transform().eulerAngles().y, 45, 0.5f);

  // The offset to the left settles the sign: the target lies at about -170 degrees, so the turn is
  // held at the negative limit.
  target->transform().SetPosition({-0.5f, 1.6f, -3});  // behind, a little to the left
  engine.RunFor(1);
  EXPECT_NEAR(figure->motion().headYaw, -figure->maxHeadTurn, 0.01f);

  figure->lookTarget = nullptr;
  engine.RunFor(1);
  EXPECT_NEAR(figure->motion().headYaw, 0, 0.01f);
}

}  // namespace
}  // namespace tiptoe
