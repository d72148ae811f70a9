/*
 * Checks that an exception thrown inside a component's callback is caught by the engine, logged
 * once, and disables that component alone. `Faulty` throws at the point chosen by its static
 * `where`, which a test sets before adding the component. Recorders on the same and on other
 * objects write to a journal, which shows that neighbours and later frames carry on. One suite
 * covers callbacks during play, the other the hooks from creation to destruction.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/frame/engine.h"
#include "platform/log/debug_log.h"
#include "platform/objects/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/tween/tweens.h"
#include "support/recorder.h"

namespace tiptoe {
namespace {

// The first four are the cases of `LifecycleFaults`, the rest those of `ComponentFaults`. The enum
// is scoped, so its `Sequence` doesn't clash with the coroutine type of that name.
enum class Throws {
  Awake, OnEnable, OnDisable, OnDestroy,
  Start, Update, LateUpdate, FixedUpdate, TriggerEnter, TweenCallback, DelayedCall, Sequence
};

// Throws from the one place its test picks, every time it gets there.
class Faulty : public Component {
 public:
  static constexpr const char* kTypeName = "Faulty";
  // Registers Explode under the same name that Start passes to InvokeRepeating.
  static void Describe(TypeBuilder<Faulty>& type) { type.Operation("Explode", &Faulty::Explode); }
  // Shared by all instances and kept from one test to the next, so a test can't rely on the
  // initial value.
  static inline Throws where = Throws::Update;
  // Where its lifecycle hooks are noted, when a test wants them.
  static inline testing::Journal* journal = nullptr;

  void Awake() override { Note("Awake", Throws::Awake); }
  void OnEnable() override { Note("OnEnable", Throws::OnEnable); }
  void OnDisable() override { Note("OnDisable", Throws::OnDisable); }
  void OnDestroy() override { Note("OnDestroy", Throws::OnDestroy); }
  void Start() override {
    Note("Start", Throws::Start);
    // These three cases only schedule the throw: it comes about 0.1 s later, after Start has
    // returned normally.
    if (where == Throws::TweenCallback)
      Tweens::Float(this, [] { return 0.0f; }, [](float) {}, 1.0f, 0.1f).OnComplete([this] { Explode(); });
    // Left running, this would throw about ten times in a second, so the single log line expected
    // by the test also shows that the calls stop.
    if (where == Throws::DelayedCall) InvokeRepeating("Explode", 0.1f, 0.1f);
    if (where == Throws::Sequence) StartSequence(ExplodeLater());
  }
  void Update() override { Note("Update", Throws::Update); }
  // This hook and the two below skip Note, so they leave no entries in the journal lists that
  // `LifecycleFaults` compares.
  void LateUpdate() override { if (where == Throws::LateUpdate) Explode(); }
  void FixedUpdate() override { if (where == Throws::FixedUpdate) Explode(); }
  void OnTriggerEnter(Collider&) override { if (where == Throws::TriggerEnter) Explode(); }
  void Explode() { throw std::runtime_error("the fuse was lit"); }

 private:
  // Writes the entry before throwing, so the hook that fails still shows up in the journal.
  void Note(const char* hook, Throws here) {
    if (journal) journal->push_back(std::string("faulty.") + hook);
    if (where == here) Explode();
  }
  // A coroutine, so the throw happens when it is resumed after the wait and not in the call made
  // by Start.
  Sequence ExplodeLater() {
    co_await WaitSeconds(0.1f);
    Explode();
  }
};

// `hook` is the text the log puts after "threw in", which for delayed work is a description and
// not a method name.
struct FaultCase {
  Throws where;
  const char* hook;
};
void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.hook; }

class ComponentFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(ComponentFaults, AreLoggedOnceWithPathAndTypeAndDisableOnlyThatComponent) {
  testing::Journal journal;  // outlives the engine, whose teardown still writes to it
  Engine engine;
  LogCapture log;
  Faulty::where = GetParam().where;
  GameObject* house = GameObject::Create("House");
  GameObject* thing = GameObject::Create("Thing");
  thing->transform().SetParent(&house->transform());
  auto* zone = thing->AddComponent<BoxCollider>();
  zone->isTrigger = true;
  auto* faulty = thing->AddComponent<Faulty>();
  // Sits on the same object as the faulty component, to show that the object itself isn't switched
  // off.
  testing::Recorder* neighbour = testing::AddRecorder(*thing, journal, "neighbour");
  GameObject* visitor = GameObject::Create("Visitor");
  visitor->transform().SetPosition({5, 0, 0});
  visitor->AddComponent<BoxCollider>();
  visitor->AddComponent<Rigidbody>()->isKinematic = true;
  // The visitor is still 5 units away, so Start and the update hooks get their turn before any
  // trigger fires.
  engine.RunFrames(3);
  visitor->transform().SetPosition({0, 0, 0});  // walks into the zone
  // Leaves ample time for the 0.1 s delays to run out and for a repeated throw to show up.
  engine.RunFor(1.0);
  // Without leaving first, the second visit wouldn't count as a new entry.
  visitor->transform().SetPosition({5, 0, 0});
  engine.RunFor(0.2);
  visitor->transform().SetPosition({0, 0, 0});  // and in again: a faulted component hears nothing
  engine.RunFor(0.5);

  const std::string expected = std::string("Faulty on 'House/Thing' threw in ") + GetParam().hook +
                               ": the fuse was lit; the component is disabled";
  EXPECT_EQ(log.Count(LogLevel::Error, expected), 1) << (log.Lines().empty() ? "" : log.Lines().front().text);
  // Together with the exact match above, this rules out a second message of any other level or
  // wording.
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_FALSE(faulty->enabled());
  EXPECT_TRUE(faulty->faulted());
  EXPECT_TRUE(neighbour->enabled());
  // `Faulty::journal` is null in this test, so the recorder is the only writer.
  EXPECT_EQ(journal.back(), "neighbour.Update");  // the frame went on
}

INSTANTIATE_TEST_SUITE_P(
    Frame, ComponentFaults,
    ::testing::Values(FaultCase{Throws::Start, "Start"}, FaultCase{Throws::Update, "Update"},
                      FaultCase{Throws::LateUpdate, "LateUpdate"}, FaultCase{Throws::FixedUpdate, "FixedUpdate"},
                      FaultCase{Throws::TriggerEnter, "OnTriggerEnter"},
                      FaultCase{Throws::TweenCallback, "a tween callback"},
                      FaultCase{Throws::DelayedCall, "a delayed call to Explode"},
                      FaultCase{Throws::Sequence, "a timed sequence"}),
    [](const ::testing::TestParamInfo<FaultCase>& instance) {
      std::string name;
      // Test names can't hold spaces, so "a tween callback" becomes "atweencallback".
      for (const char* c = instance.param.hook; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
      return name;
    });

TEST(ComponentFaults, EnablingAFaultedComponentGivesItAnotherGo) {
  Engine engine;
  LogCapture log;
  Faulty::where = Throws::Update;
  auto* faulty = GameObject::Create("Thing")->AddComponent<Faulty>();
  engine.RunFrames(3);
  faulty->SetEnabled(true);
  EXPECT_FALSE(faulty->faulted());
  engine.RunFrames(3);
  // One throw in each group of three frames: the first disables the component, and enabling it
  // clears the fault and allows one more. Six would mean it was never switched off.
  EXPECT_EQ(log.CountContaining(LogLevel::Error, "threw in Update"), 2);
}

struct LifecycleFaultCase {
  Throws where;
  const char* hook;
  std::vector<std::string> faultyHooks;  // what the faulty component went through, the throw included
};
void PrintTo(const LifecycleFaultCase& c, std::ostream* out) { *out << c.hook; }

class LifecycleFaults : public ::testing::TestWithParam<LifecycleFaultCase> {};

// One life for every case: made, two frames, its object switched off and on, a frame, destroyed
// (in a frame that still updates it).
TEST_P(LifecycleFaults, AreCaughtLoggedOnceAndTheRestOfTheLifeGoesOn) {
  testing::Journal journal;  // outlives the engine, whose teardown still writes to it
  Engine engine;
  LogCapture log;
  Faulty::where = GetParam().where;
  // Set before the component is added, so that its Awake is noted too.
  Faulty::journal = &journal;
  GameObject* house = GameObject::Create("House");
  GameObject* thing = GameObject::Create("Thing");
  thing->transform().SetParent(&house->transform());
  auto* faulty = thing->AddComponent<Faulty>();
  // The raw pointer must not be used once the object is destroyed; the Ref can still be asked
  // whether it is alive.
  Ref<Faulty> faultyRef = faulty;
  testing::AddRecorder(*thing, journal, "neighbour");
  // Lives outside House, so it keeps updating after House is destroyed.
  testing::AddRecorder(*GameObject::Create("Bystander"), journal, "bystander");
  engine.RunFrames(2);
  thing->SetActive(false);
  thing->SetActive(true);
  engine.RunFrames(1);
  // Has to be read now, while the component exists.
  const bool faultedBeforeDestroy = faulty->faulted() && !faulty->enabled();
  Object::Destroy(house);
  engine.RunFrames(2);
  // Components may outlive this test's local journal no longer than the engine does, but the
  // static pointer would, so it is cleared.
  Faulty::journal = nullptr;

  const std::string expected = std::string("Faulty on 'House/Thing' threw in ") + GetParam().hook +
                               ": the fuse was lit; the component is disabled";
  EXPECT_EQ(log.Count(LogLevel::Error, expected), 1) << (log.Lines().empty() ? "" : log.Lines().front().text);
  EXPECT_EQ(log.Lines().size(), 1u);
  // In the OnDestroy case nothing has been thrown yet at that point.
  EXPECT_EQ(faultedBeforeDestroy, GetParam().where != Throws::OnDestroy);
  // Picks one writer's hooks in order: for "faulty", the line "faulty.Start" gives "Start".
  auto hooksOf = [&journal](const std::string& who) {
    std::vector<std::string> hooks;
    for (const std::string& line : journal)
      if (line.starts_with(who + ".")) hooks.push_back(line.substr(who.size() + 1));
    return hooks;
  };
  EXPECT_EQ(hooksOf("faulty"), GetParam().faultyHooks);
  // Two updates before the object is switched off, one after it is back on, and one in the frame
  // that destroys it. Start isn't repeated.
  EXPECT_THAT(hooksOf("neighbour"), ::testing::ElementsAre("Awake", "OnEnable", "Start", "Update", "Update",
                                                           "OnDisable", "OnEnable", "Update", "Update",
                                                           "OnDisable", "OnDestroy"));
  EXPECT_FALSE(faultyRef);  // the teardown went all the way
  EXPECT_EQ(journal.back(), "bystander.Update");  // and so did the frames
}

// A throw in Awake means the component is never enabled, so OnDisable is missing as well. After a
// throw in OnEnable, OnDisable still runs but Start and Update don't. A throw in OnDisable comes
// when the object is switched off, and switching it on again doesn't revive the component. A throw
// in OnDestroy leaves the same full list as the neighbour's.
INSTANTIATE_TEST_SUITE_P(
    Hooks, LifecycleFaults,
    ::testing::Values(
        LifecycleFaultCase{Throws::Awake, "Awake", {"Awake", "OnDestroy"}},
        LifecycleFaultCase{Throws::OnEnable, "OnEnable", {"Awake", "OnEnable", "OnDisable", "OnDestroy"}},
        LifecycleFaultCase{Throws::OnDisable, "OnDisable",
                           {"Awake", "OnEnable", "Start", "Update", "Update", "OnDisable", "OnDestroy"}},
        LifecycleFaultCase{Throws::OnDestroy, "OnDestroy",
                           {"Awake", "OnEnable", "Start", "Update", "Update", "OnDisable", "OnEnable", "Update",
                            "Update", "OnDisable", "OnDestroy"}}),
    [](const ::testing::TestParamInfo<LifecycleFaultCase>& instance) { return std::string(instance.param.hook); });

}  // namespace
}  // namespace tiptoe
