/*
 * Tests how Animator turns named parameters into poses, using a guard object in a running engine.
 * Parameters are set from a script's Update or directly between steps, and the engine has to step
 * before the pose follows. Bools hold their pose while true, triggers play theirs once unless it
 * is a held one, and each set is also kept in a history with its frame number. The tests read that
 * history, the current pose, its phase and its offset.
 */
#include <functional>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/animation/animator.h"
#include "platform/frame/engine.h"
#include "platform/frame/time.h"
#include "platform/objects/game_object.h"

namespace tiptoe {
namespace {

using ::testing::ElementsAre;

// Game code stand-in: acts on the animator from its Update, as a character script would.
class Script : public Component {
 public:
  // May stay empty; Update then does nothing, so tests that set parameters directly need no
  // script.
  std::function<void(std::uint64_t frame)> onFrame;
  void Update() override {
    if (onFrame) onFrame(Time::frameCount());
  }
};

class Animating : public ::testing::Test {
 protected:
  // Members are built in this order, so the engine exists before the guard is created.
  Engine engine;
  GameObject* guard = GameObject::Create("Guard");
  Animator* animator = guard->AddComponent<Animator>();
  Script* script = guard->AddComponent<Script>();
};

TEST_F(Animating, EverySetIsRecordedWithTheFrameItHappenedIn) {
  script->onFrame = [this](std::uint64_t frame) {
    if (frame == 1) animator->SetBool("walk", true);
    if (frame == 3) animator->SetBool("run", true);
    if (frame == 5) animator->SetTrigger("slap");
    if (frame == 6) animator->SetFloat("speed", 2.5f);
    if (frame == 8) {
      animator->SetBool("run", false);
      animator->SetTrigger("die");
    }
  };
  engine.RunFrames(10);
  using K = AnimatorParameterKind;
  // Every kind is kept as a number: a bool as 1 or 0, a trigger as 1. The two sets in frame 8 stay
  // in the order of the calls.
  EXPECT_THAT(animator->History(),
              ElementsAre(AnimatorEvent{1, "walk", K::Bool, 1}, AnimatorEvent{3, "run", K::Bool, 1},
                          AnimatorEvent{5, "slap", K::Trigger, 1}, AnimatorEvent{6, "speed", K::Float, 2.5f},
                          AnimatorEvent{8, "run", K::Bool, 0}, AnimatorEvent{8, "die", K::Trigger, 1}));
  EXPECT_TRUE(animator->GetBool("walk"));
  EXPECT_FALSE(animator->GetBool("run"));
  EXPECT_FALSE(animator->GetBool("never set"));
  EXPECT_EQ(animator->GetFloat("speed"), 2.5f);
  EXPECT_EQ(animator->GetFloat("never set"), 0);
}

TEST_F(Animating, PosesFollowTheBoolsWhileTriggersPlayOnce) {
  animator->oneShotSeconds = 0.5f;
  engine.Step(0.1);
  EXPECT_EQ(animator->PoseName(), "Idle");

  animator->SetBool("walk", true);
  engine.Step(0.1);
  EXPECT_EQ(animator->PoseName(), "Walk");
  animator->SetBool("run", true);  // the livelier pose wins while both hold
  engine.Step(0.1);
  EXPECT_EQ(animator->PoseName(), "Run");

  animator->SetTrigger("slap");
  EXPECT_TRUE(animator->IsTriggerSet("slap"));
  engine.Step(0.1);
  EXPECT_FALSE(animator->IsTriggerSet("slap"));  // consumed by the step
  EXPECT_EQ(animator->PoseName(), "Strike");
  // The strike still shows 0.4 s after the step that began it. The next 0.15 s pass the 0.5 s of
  // oneShotSeconds, and Run returns because its bool is still true.
  engine.RunFor(0.4, 0.1);
  EXPECT_EQ(animator->PoseName(), "Strike");
  engine.Step(0.15);
  EXPECT_EQ(animator->PoseName(), "Run");

  animator->SetTrigger("die");
  engine.RunFor(5.0, 0.1);
  EXPECT_EQ(animator->CurrentPose(), Pose::Fall);  // held: a fall does not get up
  EXPECT_NEAR(animator->PoseOffset().eulerAngles.z, 90, 1e-3);
}

TEST_F(Animating, ResetTriggerCancelsATriggerNotYetPlayed) {
  animator->SetTrigger("slap");
  animator->ResetTrigger("slap");
  engine.Step(0.1);
  EXPECT_EQ(animator->CurrentPose(), Pose::Idle);
  // The cancelling is an event of its own with value 0, so both calls are in the history.
  ASSERT_EQ(animator->History().size(), 2u);
  EXPECT_EQ(animator->History()[1].value, 0);
}

TEST_F(Animating, ThePoseMovesInGameTimeAndStopsWhenTimeStops) {
  animator->SetBool("walk", true);
  engine.Step(0.1);
  engine.Step(0.1);
  const float phase = animator->PosePhase();
  const PoseDelta bob = animator->PoseOffset();
  // The first step only switches to the walk; the second moves its phase by 0.1 s.
  EXPECT_NEAR(phase, 0.1f, 1e-5);
  EXPECT_GT(bob.position.y, 0);

  Time::SetTimeScale(0);
  engine.RunFrames(5);
  EXPECT_EQ(animator->PosePhase(), phase);
  Time::SetTimeScale(0.5f);
  engine.Step(0.1);
  // At half speed a step of 0.1 s adds 0.05 s to the phase.
  EXPECT_NEAR(animator->PosePhase(), phase + 0.05f, 1e-5);
  EXPECT_NE(animator->PoseOffset().position.y, bob.position.y);
}

TEST_F(Animating, WhichParameterShowsWhichPoseIsData) {
  // Replaces the whole table, so walk no longer shows any pose. The last field says whether the
  // pose is held: punch is, and still strikes after 3 s.
  animator->poses = {{"sneak", Pose::Walk, false}, {"punch", Pose::Strike, true}};
  animator->SetBool("walk", true);
  engine.Step(0.1);
  EXPECT_EQ(animator->CurrentPose(), Pose::Idle);
  animator->SetBool("sneak", true);
  engine.Step(0.1);
  EXPECT_EQ(animator->CurrentPose(), Pose::Walk);
  animator->SetTrigger("punch");
  engine.RunFor(3.0, 0.1);
  EXPECT_EQ(animator->CurrentPose(), Pose::Strike);
}

TEST_F(Animating, TriggersCanBeSetByNameThroughTheRegistry) {
  EXPECT_TRUE(CallOperation(*animator, "SetTrigger", std::string("slap")));
  engine.Step(0.1);
  EXPECT_EQ(animator->CurrentPose(), Pose::Strike);
  ASSERT_EQ(animator->History().size(), 1u);
  EXPECT_EQ(animator->History()[0].name, "slap");
}

}  // namespace
}  // namespace tiptoe
