/*
 * Checks how LegacyAnimation plays clips whose keys hold a time, a local position and local Euler
 * angles. The ClipPlayback tests start a clip by hand, advance the engine in quarter-second frames
 * and compare the object's transform with values worked out between the keys. The remaining tests
 * cover a clip that starts by itself and the type descriptions through which fields and operations
 * are found by name.
 */
#include <string>

#include <gtest/gtest.h>

#include "platform/animation/legacy_animation.h"
#include "platform/frame/engine.h"
#include "platform/frame/time.h"
#include "platform/log/debug_log.h"
#include "platform/objects/game_object.h"
#include "platform/objects/type_registry.h"

namespace tiptoe {
namespace {

void ExpectVectorNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Slides 2 along x while turning 90 degrees in the first second, then rises 4 in the next. Halfway
// through the first second it is at x = 1 and 45 degrees; at 1.25 s it is at y = 1.
AnimationClip Pan(bool loop = false) {
  return {"pan", loop, {{0, {0, 0, 0}, {0, 0, 0}}, {1, {2, 0, 0}, {0, 90, 0}}, {2, {2, 4, 0}, {0, 90, 0}}}};
}

class ClipPlayback : public ::testing::Test {
 protected:
  Engine engine;
  GameObject* rig = GameObject::Create("Rig");
  // Needs rig, so it must stay declared after it. Automatic play is turned off before any frame
  // runs, and the pan clip must stay at index 1, where the looping test changes it.
  LegacyAnimation* animation = [this] {
    auto* a = rig->AddComponent<LegacyAnimation>();
    a->playAutomatically = false;
    a->clips = {{"idle", true, {{0, {0, 1, 0}, {0, 0, 0}}}}, Pan()};
    return a;
  }();
  // A quarter is exact in binary, so the summed frame times land on the keys without rounding
  // error.
  void Quarters(int n) { engine.RunFrames(n, 0.25); }
};

TEST_F(ClipPlayback, AClipReachesItsKeysAtTheirTimesAndHoldsTheLast) {
  ASSERT_TRUE(animation->Play("pan"));
  Quarters(2);
  ExpectVectorNear(rig->transform().localPosition(), {1, 0, 0});
  ExpectVectorNear(rig->transform().localEulerAngles(), {0, 45, 0}, 1e-3f);
  Quarters(2);
  ExpectVectorNear(rig->transform().localPosition(), {2, 0, 0});
  ExpectVectorNear(rig->transform().localEulerAngles(), {0, 90, 0}, 1e-3f);
  Quarters(1);
  ExpectVectorNear(rig->transform().localPosition(), {2, 1, 0});
  Quarters(3);
  ExpectVectorNear(rig->transform().localPosition(), {2, 4, 0});
  // Eight quarters make 2 s, the time of the last key, so a clip that does not loop ends in this
  // very frame.
  EXPECT_FALSE(animation->IsPlaying());
  Quarters(4);
  ExpectVectorNear(rig->transform().localPosition(), {2, 4, 0});
}

TEST_F(ClipPlayback, ALoopingClipWrapsAtItsLastKey) {
  animation->clips[1].loop = true;
  animation->Play("pan");
  Quarters(10);  // 2.5 s: half a second into the second round
  ExpectVectorNear(rig->transform().localPosition(), {1, 0, 0});
  EXPECT_TRUE(animation->IsPlaying("pan"));
  // ClipTime counts within the current round, so it reads 0.5 and not 2.5.
  EXPECT_FLOAT_EQ(animation->ClipTime(), 0.5f);
}

TEST_F(ClipPlayback, ClipsRunInGameTimeAndStopHoldsThePose) {
  Time::SetTimeScale(0.5f);
  animation->Play("pan");
  // One second of frames at half speed moves the clip on by 0.5 s, which puts the pan at x = 1.
  Quarters(4);
  ExpectVectorNear(rig->transform().localPosition(), {1, 0, 0});
  animation->Stop();
  Quarters(4);
  EXPECT_FALSE(animation->IsPlaying());
  ExpectVectorNear(rig->transform().localPosition(), {1, 0, 0});
}

TEST_F(ClipPlayback, PlayByNameWithoutANameOrThroughTheRegistry) {
  EXPECT_TRUE(CallOperation(*animation, "Play", std::string("pan")));
  EXPECT_TRUE(animation->IsPlaying("pan"));

  // Without an argument, Play takes the clip named in this field.
  animation->clip = "idle";
  EXPECT_TRUE(animation->Play());
  EXPECT_TRUE(animation->IsPlaying("idle"));
  ExpectVectorNear(rig->transform().localPosition(), {0, 1, 0});  // on its first key at once

  LogCapture log;
  EXPECT_FALSE(animation->Play("missing"));
  EXPECT_EQ(log.CountContaining(LogLevel::Error, "no clip named 'missing'"), 1);
  EXPECT_TRUE(animation->IsPlaying("idle"));
  // The second key's time lies before the first one's, so Play must refuse the clip.
  animation->clips.push_back({"jumbled", false, {{1, {}, {}}, {0.5f, {}, {}}}});
  EXPECT_FALSE(animation->Play("jumbled"));
  EXPECT_EQ(log.CountContaining(LogLevel::Error, "out of time order"), 1);
}

TEST(LegacyAnimations, PlayTheDefaultClipOnStartWhenAskedTo) {
  Engine engine;
  GameObject* fan = GameObject::Create("Fan");
  auto* animation = fan->AddComponent<LegacyAnimation>();
  animation->clips = {{"spin", true, {{0, {}, {0, 0, 0}}, {1, {}, {0, 0, 120}}}}, Pan()};
  engine.RunFrames(2, 0.25);
  EXPECT_TRUE(animation->IsPlaying("spin"));
  // Two quarters give half of the 120 degrees. If the first frame only started the clip, this
  // would read 30.
  ExpectVectorNear(fan->transform().localEulerAngles(), {0, 0, 60}, 1e-3f);  // started and advanced in frame one
}

TEST(LegacyAnimations, ComponentsDescribeTheirFieldsForSceneFiles) {
  const TypeInfo* legacy = TypeRegistry::Find("LegacyAnimation");
  // The ASSERT forms end the test at a failure, which matters because the lines after them
  // dereference what was found.
  ASSERT_NE(legacy, nullptr);
  const FieldInfo* clips = legacy->FindField("clips");
  ASSERT_NE(clips, nullptr);
  ASSERT_EQ(clips->type->kind, FieldKind::Array);
  const FieldType& clip = *clips->type->element;
  ASSERT_EQ(clip.kind, FieldKind::Record);
  ASSERT_EQ(clip.recordFields->size(), 3u);
  // The keys are the third field of a clip, after its name and loop flag, and each key is itself a
  // record of three fields.
  const FieldType& keys = *(*clip.recordFields)[2].type;
  ASSERT_EQ(keys.kind, FieldKind::Array);
  EXPECT_EQ(keys.element->recordFields->size(), 3u);
  EXPECT_NE(legacy->FindField("playAutomatically"), nullptr);
  EXPECT_NE(legacy->FindOperation("Stop"), nullptr);

  const TypeInfo* animator = TypeRegistry::Find("Animator");
  ASSERT_NE(animator, nullptr);
  const FieldInfo* poses = animator->FindField("poses");
  ASSERT_NE(poses, nullptr);
  EXPECT_EQ(poses->type->element->kind, FieldKind::Record);
  ASSERT_NE(animator->FindOperation("ResetTrigger"), nullptr);
  EXPECT_EQ(animator->FindOperation("ResetTrigger")->argument, ArgumentKind::String);
}

}  // namespace
}  // namespace tiptoe
