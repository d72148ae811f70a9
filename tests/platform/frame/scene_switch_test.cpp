#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "platform/frame/engine.h"
#include "platform/log/debug_log.h"
#include "support/recorder.h"

namespace tiptoe {
namespace {

using testing::AddRecorder;
using testing::Journal;
using ::testing::ElementsAre;
using ::testing::IsSupersetOf;

// Runs whatever a test gives it from one of its hooks.
class Hooked : public Component {
 public:
  static inline std::function<void(Hooked&)> onAwake, onDisable, onDestroy;
  void Awake() override { if (onAwake) onAwake(*this); }
  void OnDisable() override { if (onDisable) onDisable(*this); }
  void OnDestroy() override { if (onDestroy) onDestroy(*this); }
};

class SceneSwitch : public ::testing::Test {
 protected:
  Journal journal;  // outlives the engine, whose teardown still writes to it
  Engine engine;

  void TearDown() override { Hooked::onAwake = Hooked::onDisable = Hooked::onDestroy = nullptr; }
  // Switches at the end of one frame and runs the next.
  void SwitchTo(const char* scene) {
    engine.scenes().LoadScene(scene);
    engine.RunFrames(2);
  }
};

TEST_F(SceneSwitch, DestroyHooksOfTheOldSceneCanStillFindAndCreateObjects) {
  engine.scenes().Register("Old", [] {
    GameObject* house = GameObject::Create("House");
    GameObject* door = GameObject::Create("Door");
    door->transform().SetParent(&house->transform());
    GameObject::Create("Leaver")->AddComponent<Hooked>();
  });
  engine.scenes().Register("New", [this] { AddRecorder(*GameObject::Create("NewThing"), journal, "new"); });
  SwitchTo("Old");

  std::vector<std::string> seen;
  Ref<GameObject> keeper, leftover;
  Hooked::onDisable = [&](Hooked&) { seen.push_back(GameObject::Find("House/Door") ? "door" : "no door"); };
  Hooked::onDestroy = [&](Hooked&) {
    seen.push_back(GameObject::Find("House") ? "house" : "no house");
    keeper = GameObject::Create("Keeper");  // a manager made on the way out, kept for the next scene
    Object::DontDestroyOnLoad(keeper.Get());
    leftover = GameObject::Create("Leftover");
  };
  SwitchTo("New");
  EXPECT_THAT(seen, ElementsAre("door", "house"));
  EXPECT_TRUE(keeper);
  EXPECT_FALSE(leftover);  // made in the old scene, gone with it
  EXPECT_EQ(GameObject::Find("House"), nullptr);
  EXPECT_NE(GameObject::Find("Keeper"), nullptr);
  EXPECT_THAT(journal, ElementsAre("new.Awake", "new.OnEnable", "new.Start", "new.Update"));
}

// Every root of an incoming scene wakes once, whatever the roots before it do in their Awake.
TEST_F(SceneSwitch, EveryRootWakesWhateverTheRootsBeforeItDoInAwake) {
  struct Case {
    const char* name;
    std::function<void(Hooked&)> awake;
  };
  const Case cases[] = {
      {"moves itself to the survivors", [](Hooked& h) { Object::DontDestroyOnLoad(h.gameObject()); }},
      {"destroys itself", [](Hooked& h) { Object::Destroy(h.gameObject()); }},
      {"destroys a later root", [](Hooked&) { Object::Destroy(GameObject::Find("Victim")); }},
      {"makes a new root", [](Hooked&) { GameObject::Create("Made"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    journal.clear();
    engine.scenes().Register(c.name, [this] {
      AddRecorder(*GameObject::Create("Before"), journal, "before");
      GameObject::Create("Actor")->AddComponent<Hooked>();
      AddRecorder(*GameObject::Create("After1"), journal, "after1");
      GameObject::Create("Victim");
      AddRecorder(*GameObject::Create("After2"), journal, "after2");
    });
    Hooked::onAwake = c.awake;
    SwitchTo(c.name);
    Hooked::onAwake = nullptr;
    EXPECT_THAT(journal, IsSupersetOf({"before.Awake", "after1.Awake", "after2.Awake", "after1.Start",
                                       "after2.Start", "after2.Update"}));
    for (const char* hook : {"after1.Awake", "after2.Awake"})
      EXPECT_EQ(std::count(journal.begin(), journal.end(), hook), 1) << hook;
  }
}

}  // namespace
}  // namespace tiptoe
