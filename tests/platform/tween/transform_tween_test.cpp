/*
 * Starts transform tweens in a local engine, steps it by fixed frame times and compares the
 * transform with values worked out by hand. The path tests need no engine: they pass a seeded
 * generator to MakeShakePath and check the turns it returns, each an end fraction and an offset.
 * The last test joins both halves by giving the tween system the same seed as a local generator,
 * so the path computed up front predicts each rotation of the running shake.
 */
#include <cmath>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "platform/frame/engine.h"
#include "platform/objects/game_object.h"
#include "platform/tween/shake_path.h"
#include "platform/tween/tween_system.h"
#include "platform/tween/tweens.h"

namespace tiptoe {
namespace {

// Degrees between two rotations.
float AngleBetween(const Quaternion& a, const Quaternion& b) {
  // The dot product of two unit quaternions is the cosine of half the angle between them, hence
  // the doubling below: 0.7071 gives 45°, so 90°. The absolute value is needed because q and -q
  // are the same rotation, and the cap at 1 because rounding can push the product just above it,
  // where acos returns NaN.
  const float d = std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
  return glm::degrees(2.0f * std::acos(d));
}

void ExpectVectorNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

struct RotateCase {
  const char* name;
  Vector3 from, to;
  Vector3 atQuarter;  // Euler degrees a quarter of the way, linear
  friend void PrintTo(const RotateCase& c, std::ostream* os) { *os << c.name; }
};

class RotateShortWay : public ::testing::TestWithParam<RotateCase> {};

// The tween is linear over one second, so the first step shows a quarter of the way. From 350 to
// 10 that is 350 + 20 / 4 = 355, where plain interpolation of the numbers would give 265. The end
// alone could not tell the two ways apart, as both finish on the same rotation.
TEST_P(RotateShortWay, TurnsEachAxisTheShortWayRound) {
  const RotateCase& c = GetParam();
  Engine engine;
  GameObject* head = GameObject::Create("Head");
  head->transform().SetEulerAngles(c.from);
  Tweens::Rotate(head, c.to, 1).SetEase(Ease::Linear);
  engine.Step(0.25);
  EXPECT_LT(AngleBetween(head->transform().rotation(), EulerToQuaternion(c.atQuarter)), 0.01f);
  engine.RunFrames(3, 0.25);
  EXPECT_LT(AngleBetween(head->transform().rotation(), EulerToQuaternion(c.to)), 0.01f);
}

// RollBackwards goes from 20 to 300 by -80, so a quarter of the way is 0.
INSTANTIATE_TEST_SUITE_P(Angles, RotateShortWay,
                         ::testing::Values(RotateCase{"UpThroughZero", {0, 350, 0}, {0, 10, 0}, {0, 355, 0}},
                                           RotateCase{"DownThroughZero", {0, 10, 0}, {0, 350, 0}, {0, 5, 0}},
                                           RotateCase{"RollBackwards", {0, 0, 20}, {0, 0, 300}, {0, 0, 0}},
                                           RotateCase{"AFullTurnIsNoTurn", {0, 90, 0}, {0, 450, 0}, {0, 90, 0}},
                                           RotateCase{"EachAxisOnItsOwn", {30, 350, 0}, {60, 10, 0}, {37.5f, 355, 0}}),
                         [](const auto& instance) { return std::string(instance.param.name); });

TEST(TransformTweens, MoveWorksInTheWorldAndLocalMoveXOnlyTouchesX) {
  Engine engine;
  GameObject* rig = GameObject::Create("Rig");
  rig->transform().SetPosition({10, 0, 0});
  GameObject* camera = GameObject::Create("Camera");
  // Passing false keeps the local position, so the camera starts at the rig's (10, 0, 0) in the
  // world and is at (11, 0.5, 0) halfway.
  camera->transform().SetParent(&rig->transform(), false);
  GameObject* drawer = GameObject::Create("Drawer");
  drawer->transform().SetLocalPosition({0, 5, 0});

  Tweens::Move(camera, {12, 1, 0}, 1).SetEase(Ease::Linear);
  Tweens::LocalMoveX(drawer->transform(), 4, 1).SetEase(Ease::Linear);
  engine.RunFrames(2, 0.25);
  ExpectVectorNear(camera->transform().position(), {11, 0.5f, 0});
  ExpectVectorNear(drawer->transform().localPosition(), {2, 5, 0});

  drawer->transform().SetLocalPosition({2, 7, 1});  // something else lifts it meanwhile
  engine.RunFrames(2, 0.25);
  ExpectVectorNear(camera->transform().position(), {12, 1, 0});
  ExpectVectorNear(camera->transform().localPosition(), {2, 1, 0});
  // Y and z keep the outside change, so the tween writes x alone, and x still ends on 4.
  ExpectVectorNear(drawer->transform().localPosition(), {4, 7, 1});
}

TEST(TransformTweens, ScaleGoesUniformOrPerAxisFromTheCurrentScale) {
  Engine engine;
  GameObject* icon = GameObject::Create("Icon");
  GameObject* panel = GameObject::Create("Panel");
  panel->transform().SetLocalScale({2, 2, 2});
  Tweens::Scale(icon, 3, 1).SetEase(Ease::Linear);
  Tweens::Scale(panel, Vector3{1, 2, 4}, 1).SetEase(Ease::Linear);
  engine.RunFrames(2, 0.25);
  ExpectVectorNear(icon->transform().localScale(), {2, 2, 2});
  ExpectVectorNear(panel->transform().localScale(), {1.5f, 2, 3});
  engine.RunFrames(2, 0.25);
  ExpectVectorNear(icon->transform().localScale(), {3, 3, 3});
  ExpectVectorNear(panel->transform().localScale(), {1, 2, 4});
}

struct SegmentCase {
  float duration;
  int vibrato;
  int segments;
};

TEST(ShakePaths, HaveVibratoTimesDurationTurnsButAtLeastTwo) {
  // The count is vibrato times duration with the fraction dropped, then raised to two if lower: 10
  // * 0.55 = 5.5 gives 5, while 10 * 0.1 = 1 and 0 * 2 = 0 both give 2.
  const SegmentCase cases[] = {{1, 10, 10}, {0.55f, 10, 5}, {0.1f, 10, 2}, {2, 0, 2}, {0.5f, 30, 15}};
  for (const SegmentCase& c : cases) {
    std::mt19937 random(1);
    ShakeSettings settings;
    settings.duration = c.duration;
    settings.vibrato = c.vibrato;
    settings.strength = {5, 5, 5};
    EXPECT_EQ(MakeShakePath(settings, random).size(), static_cast<std::size_t>(c.segments))
        << c.duration << " s at vibrato " << c.vibrato;
  }
}

// How far through its strength an offset is, on the axes that may move.
float Reach(const Vector3& offset, const Vector3& strength) {
  Vector3 r{0, 0, 0};
  // Dividing by the strength makes 1 mean full strength in any direction: {6, 0, 24} against {10,
  // 0, 30} gives 0.6 and 0.8, length 1. A zero strength would divide by zero, so that axis counts
  // as 0 and has to be checked separately.
  for (int a = 0; a < 3; ++a) r[a] = strength[a] != 0 ? offset[a] / strength[a] : 0;
  return glm::length(r);
}

TEST(ShakePaths, FadingTurnsGrowLongerAndSmallerAndSettleOnTheStart) {
  std::mt19937 random(7);
  ShakeSettings settings;
  settings.strength = {10, 0, 30};
  const auto path = MakeShakePath(settings, random);
  ASSERT_EQ(path.size(), 10u);
  EXPECT_NEAR(Reach(path[0].offset, settings.strength), 1, 1e-5);
  float lastLength = 0, lastReach = 2, begin = 0;
  for (std::size_t i = 0; i < path.size(); ++i) {
    SCOPED_TRACE("turn " + std::to_string(i));
    const float length = path[i].endFraction - begin;
    EXPECT_GT(length, lastLength);
    const float reach = Reach(path[i].offset, settings.strength);
    EXPECT_LT(reach, lastReach);
    EXPECT_EQ(path[i].offset.y, 0);
    EXPECT_LE(std::abs(path[i].offset.x), 10 + 1e-4f);
    EXPECT_LE(std::abs(path[i].offset.z), 30 + 1e-4f);
    begin = path[i].endFraction;
    lastLength = length;
    lastReach = reach;
  }
  EXPECT_EQ(path.back().endFraction, 1);
  EXPECT_EQ(path.back().offset, Vector3(0, 0, 0));
}

TEST(ShakePaths, WithoutFadingTurnsAreEvenAndFullUntilTheLast) {
  std::mt19937 random(7);
  ShakeSettings settings;
  settings.strength = {0, 0, 30};
  settings.vibrato = 8;
  settings.fadeOut = false;
  const auto path = MakeShakePath(settings, random);
  ASSERT_EQ(path.size(), 8u);
  for (std::size_t i = 0; i + 1 < path.size(); ++i) {
    EXPECT_NEAR(path[i].endFraction, static_cast<float>(i + 1) / 8.0f, 1e-6);
    EXPECT_NEAR(std::abs(path[i].offset.z), 30, 1e-4);  // a single axis still swings fully
  }
  EXPECT_EQ(path.back().offset, Vector3(0, 0, 0));
}

TEST(ShakePaths, EachTurnHeadsBackWithinTheRandomnessAndSeedsRepeat) {
  ShakeSettings settings;
  settings.strength = {10, 10, 10};
  settings.duration = 2;
  settings.fadeOut = false;
  std::mt19937 first(3), again(3), other(4);
  const auto path = MakeShakePath(settings, first);
  // The last turn is left out because its zero offset would pass whatever the direction.
  for (std::size_t i = 1; i + 1 < path.size(); ++i)
    EXPECT_LE(glm::dot(path[i].offset, path[i - 1].offset), 1e-3f) << "turn " << i;  // at least 90° back
  const auto repeat = MakeShakePath(settings, again);
  const auto different = MakeShakePath(settings, other);
  EXPECT_EQ(repeat[3].offset, path[3].offset);
  EXPECT_NE(different[3].offset, path[3].offset);
}

TEST(ShakeRotation, PassesThroughEveryTurnAndEndsExactlyOnTheStartRotation) {
  const Vector3 strength{0, 15, 20};
  ShakeSettings settings;
  settings.strength = strength;
  std::mt19937 random(99);
  const auto expected = MakeShakePath(settings, random);

  Engine engine;
  engine.System<TweenSystem>().SetSeed(99);
  GameObject* camera = GameObject::Create("Camera");
  camera->transform().SetLocalEulerAngles({10, 20, 30});
  const Quaternion start = camera->transform().localRotation();
  TweenHandle shake = Tweens::ShakeRotation(camera, 1, strength).OnComplete([] {});

  float begin = 0;
  for (const ShakePoint& turn : expected) {
    // The shake lasts one second, so a difference of fractions is also a frame time in seconds.
    engine.Step(turn.endFraction - begin);  // one frame per turn, landing on its end
    begin = turn.endFraction;
    // Multiplying on the right applies the offset in the camera's own axes, on top of the start
    // rotation rather than the previous turn.
    const Quaternion want = start * EulerToQuaternion(turn.offset);
    EXPECT_LT(AngleBetween(camera->transform().localRotation(), want), 0.05f) << "at " << begin;
  }
  EXPECT_FALSE(shake.IsActive());
  const Quaternion end = camera->transform().localRotation();
  // Components are compared here because an angle from acos is too coarse near zero: one float
  // step below 1 already reads as about 0.04°.
  EXPECT_NEAR(end.w, start.w, 1e-6);
  EXPECT_NEAR(end.x, start.x, 1e-6);
  EXPECT_NEAR(end.y, start.y, 1e-6);
  EXPECT_NEAR(end.z, start.z, 1e-6);
  EXPECT_GT(AngleBetween(start * EulerToQuaternion(expected.front().offset), start), 10);  // it did shake
}

}  // namespace
}  // namespace tiptoe
