/*
 * Checks how the engine holds its systems: they are added and looked up by type, and they run by
 * their declared order. Small systems that write their names into a shared list make the running
 * order visible. The last test swaps the audio system's mixer during play and looks at which
 * voices the new one takes up.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/headless_mixer.h"
#include "platform/frame/engine.h"
#include "platform/objects/game_object.h"
#include "platform/physics/physics_world.h"
#include "support/clips.h"

namespace tiptoe {
namespace {

using ::testing::ElementsAre;

// Writes its name into a shared list at each fixed step.
class Noting : public EngineSystem {
 public:
  Noting(std::vector<std::string>& notes, std::string name, SystemOrder order)
      : notes_(notes), name_(std::move(name)), order_(order) {}
  SystemOrder Order() const override { return order_; }
  void FixedStep(float) override { notes_.push_back(name_); }

 private:
  std::vector<std::string>& notes_;
  std::string name_;
  SystemOrder order_;
};
// Two separate types are needed because the engine tells systems apart by type and refuses a
// second one of the same type.
struct Late : Noting {
  using Noting::Noting;
};
struct Early : Noting {
  using Noting::Noting;
};

TEST(EngineSystems, AreBuiltWithWhatTheyNeedAndRunInTheirOrderWhateverTheOrderTheyWereAddedIn) {
  std::vector<std::string> notes;
  Engine engine;
  engine.Add<Late>(notes, "late", SystemOrder::Game);
  engine.Add<Early>(notes, "early", SystemOrder::Services);
  // A step of exactly one fixed interval gives one fixed step, so each name is noted once.
  engine.Step(Time::fixedDeltaTime);
  EXPECT_THAT(notes, ElementsAre("early", "late"));
  EXPECT_EQ(engine.Find<Early>(), &engine.System<Early>());
  EXPECT_NE(engine.Find<PhysicsWorld>(), nullptr) << "the runtime's own come with the engine";
}

TEST(EngineSystems, AMissingSystemOrOneAddedTwiceStopsWithALineNamingIt) {
  std::vector<std::string> notes;
  // The statement runs in a child process, so the engine that dies there leaves this one
  // untouched. The .* in the pattern covers the unnamed namespace, which compilers spell
  // differently.
  EXPECT_DEATH(
      {
        Engine engine;
        engine.System<Late>();
      },
      "there is no tiptoe::.*Late; the front end or the game's set-up adds it");
  EXPECT_DEATH(
      {
        Engine engine;
        engine.Add<Late>(notes, "a", SystemOrder::Game);
        engine.Add<Late>(notes, "b", SystemOrder::Game);
      },
      "a tiptoe::.*Late was added twice");
  // Find answers null for an absent system, where System ends the program.
  Engine engine;
  EXPECT_EQ(engine.Find<Late>(), nullptr);
}

TEST(EngineSystems, ReplacingTheMixerCarriesOnWhatPlaysAndLeavesStoppedSourcesStopped) {
  Engine engine;
  GameObject* o = GameObject::Create("Radio");
  auto* music = o->AddComponent<AudioSource>();
  music->clip = testing::Clip("song", 30);
  music->loop = true;
  music->Play();
  // Has a clip but is never told to play, so the new mixer must not start it.
  auto* quiet = o->AddComponent<AudioSource>();
  quiet->clip = testing::Clip("hum", 30);
  engine.RunFor(1.0);

  auto replacement = std::make_unique<HeadlessMixer>();
  // Ownership moves to the audio system below, so this plain pointer is kept for looking into the
  // mixer afterwards.
  HeadlessMixer* next = replacement.get();
  engine.System<AudioSystem>().ReplaceMixer(std::move(replacement));
  engine.Step(1.0 / 60);
  EXPECT_EQ(next->CountPlaying("song"), 1);
  EXPECT_EQ(next->CountPlaying("hum"), 0);
  EXPECT_TRUE(music->isPlaying());
  music->Stop();
  EXPECT_EQ(next->CountPlaying("song"), 0);
}

}  // namespace
}  // namespace tiptoe
