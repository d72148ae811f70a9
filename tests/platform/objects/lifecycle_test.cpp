#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/frame/engine.h"
#include "platform/log/debug_log.h"
#include "support/recorder.h"

namespace tiptoe {
namespace {

using testing::AddRecorder;
using testing::Journal;
using testing::Recorder;
using ::testing::ElementsAre;

TEST(ComponentLifecycle, HooksRunInOrderAcrossTheFirstFrames) {
  Journal j;  // outlives the engine, whose teardown still writes to it
  Engine engine;
  GameObject* o = GameObject::Create("A");
  AddRecorder(*o, j, "a");
  EXPECT_THAT(j, ElementsAre("a.Awake", "a.OnEnable"));
  engine.Step(0.016);
  // Start is not repeated: the first step gives Start and Update together, the second only another
  // Update.
  engine.Step(0.016);
  EXPECT_THAT(j, ElementsAre("a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.Update"));
}

TEST(ComponentLifecycle, AwakeWaitsUntilTheObjectFirstBecomesActive) {
  Journal j;  // outlives the engine, whose teardown still writes to it
  Engine engine;
  GameObject* parent = GameObject::Create("Parent");
  parent->SetActive(false);
  GameObject* child = GameObject::Create("Child");
  child->transform().SetParent(&parent->transform());
  AddRecorder(*child, j, "c");
  // The child is active itself, but its parent is not, and that alone holds back every hook.
  engine.Step(0.016);
  EXPECT_TRUE(j.empty());
  parent->SetActive(true);
  // Checked before any step, because waking happens inside SetActive itself; only Start and Update
  // are left to the next frame.
  EXPECT_THAT(j, ElementsAre("c.Awake", "c.OnEnable"));
  engine.Step(0.016);
  EXPECT_THAT(j, ElementsAre("c.Awake", "c.OnEnable", "c.Start", "c.Update"));
}

TEST(ComponentLifecycle, StartWaitsForADisabledComponentToBeEnabled) {
  Journal j;  // outlives the engine, whose teardown still writes to it
  Engine engine;
  GameObject* o = GameObject::Create("A");
  Recorder* r = AddRecorder(*o, j, "a");
  // Adding the recorder has already run Awake and OnEnable, so this adds OnDisable to the journal.
  // Enabling it later repeats OnEnable but not Awake, and the Start still owed comes in the next
  // frame.
  r->SetEnabled(false);
  engine.RunFrames(3);
  EXPECT_THAT(j, ElementsAre("a.Awake", "a.OnEnable", "a.OnDisable"));
  r->SetEnabled(true);
  engine.Step(0.016);
  EXPECT_THAT(j, ElementsAre("a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable", "a.Start", "a.Update"));
}

TEST(ComponentLifecycle, DestroyTakesEffectAtTheEndOfTheFrameAndEmptiesHandles) {
  Journal j;  // outlives the engine, whose teardown still writes to it
  Engine engine;
  GameObject* o = GameObject::Create("A");
  Recorder* r = AddRecorder(*o, j, "a");
  Ref<GameObject> objectRef = o;
  Ref<Recorder> componentRef = r;
  engine.Step(0.016);

  // Called between frames, so the object lives through the whole of the next step. That is why the
  // journal below holds two updates, the second one after this call, before OnDisable and
  // OnDestroy.
  Object::Destroy(o);
  EXPECT_TRUE(objectRef);  // still there for the rest of the frame
  EXPECT_EQ(Object::FindObjectOfType<Recorder>(), r);
  engine.Step(0.016);
  EXPECT_FALSE(objectRef);
  EXPECT_FALSE(componentRef);
  EXPECT_EQ(Object::FindObjectOfType<Recorder>(), nullptr);
  EXPECT_THAT(j, ElementsAre("a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.Update", "a.OnDisable",
                             "a.OnDestroy"));
}

TEST(ComponentLifecycle, DestroyingAComponentLeavesItsObject) {
  Journal j;  // outlives the engine, whose teardown still writes to it
  Engine engine;
  GameObject* o = GameObject::Create("A");
  Recorder* r = AddRecorder(*o, j, "a");
  Ref<Recorder> ref = r;
  Object::Destroy(r);
  engine.Step(0.016);
  EXPECT_FALSE(ref);
  EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(o->name(), "A");
}

TEST(ComponentLifecycle, AnObjectThatNeverWokeGetsNoDestroyHook) {
  Journal j;  // outlives the engine, whose teardown still writes to it
  Engine engine;
  GameObject* o = GameObject::Create("A");
  o->SetActive(false);
  AddRecorder(*o, j, "a");
  Object::Destroy(o);
  engine.Step(0.016);
  // Awake never ran, so OnDestroy is not owed either: hooks come in pairs or not at all.
  EXPECT_TRUE(j.empty());
}

TEST(ObjectQueries, FindByTypeTagAndCountFollowCreationOrderAndActivity) {
  Journal j;  // outlives the engine, whose teardown still writes to it
  Engine engine;
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B");
  GameObject* c = GameObject::Create("C");
  for (GameObject* o : {a, b, c}) {
    o->SetTag("Enemy");
    AddRecorder(*o, j, o->name());
  }
  a->SetActive(false);
  // A is the oldest but inactive, so the plain search passes it over and yields B; passing true
  // takes inactive objects in and yields A.
  EXPECT_EQ(Object::FindObjectOfType<Recorder>()->gameObject(), b);
  EXPECT_EQ(Object::FindObjectOfType<Recorder>(true)->gameObject(), a);
  EXPECT_EQ(Object::FindObjectsOfType<Recorder>().size(), 2u);
  EXPECT_THAT(GameObject::FindGameObjectsWithTag("Enemy"), ElementsAre(b, c));
}

TEST(ObjectQueries, HierarchyPathsAndChildrenByIndex) {
  Engine engine;
  GameObject* house = GameObject::Create("House");
  GameObject* kitchen = GameObject::Create("Kitchen");
  GameObject* door = GameObject::Create("Door1");
  kitchen->transform().SetParent(&house->transform());
  door->transform().SetParent(&kitchen->transform());
  EXPECT_EQ(GameObject::Find("House/Kitchen/Door1"), door);
  EXPECT_EQ(door->Path(), "House/Kitchen/Door1");
  EXPECT_EQ(house->transform().GetChild(0), &kitchen->transform());
  // The house has one child, so index 1 is past the end and gives null instead of failing.
  EXPECT_EQ(house->transform().GetChild(1), nullptr);
  EXPECT_EQ(door->transform().parent(), &kitchen->transform());
}

TEST(TransformSpace, WorldPoseComposesThroughParents) {
  Engine engine;
  GameObject* parent = GameObject::Create("P");
  GameObject* child = GameObject::Create("C");
  parent->transform().SetPosition({10, 0, 0});
  parent->transform().SetEulerAngles({0, 90, 0});
  // With false the child keeps its local rotation and so takes on the parent's quarter turn.
  // Keeping the world pose would leave it facing +z and break the forward check below.
  child->transform().SetParent(&parent->transform(), false);
  child->transform().SetLocalPosition({0, 0, 1});
  const Vector3 p = child->transform().position();
  // The parent's 90 degree yaw turns the local offset (0, 0, 1) into (1, 0, 0), which added to the
  // parent's x of 10 gives 11.
  EXPECT_NEAR(p.x, 11, 1e-5);
  EXPECT_NEAR(p.z, 0, 1e-5);
  const Vector3 f = child->transform().forward();
  EXPECT_NEAR(f.x, 1, 1e-5);
  // Reparenting with the world pose kept leaves the object where it was.
  child->transform().SetParent(nullptr);
  EXPECT_NEAR(child->transform().position().x, 11, 1e-5);
  EXPECT_NEAR(child->transform().eulerAngles().y, 90, 1e-3);
}

TEST(TransformSpace, EulerAnglesRoundTripThroughQuaternions) {
  // The x angles stay within 90 degrees of level, 350 counting as -10. Past that a different
  // triple can describe the same rotation, and comparing angle by angle would fail. Results are
  // expected in the 0 to 360 range, so 350 must not come back as -10.
  const Vector3 cases[] = {{0, 0, 0}, {30, 0, 0}, {0, 45, 0}, {0, 0, 60}, {10, 20, 30}, {350, 270, 15}, {80, 190, 300}};
  for (const Vector3& e : cases) {
    const Vector3 back = QuaternionToEuler(EulerToQuaternion(e));
    const Quaternion a = EulerToQuaternion(e), b = EulerToQuaternion(back);
    // A quaternion and its negative are the same rotation, so a dot product of -1 is as good as 1.
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5) << e.x << "," << e.y << "," << e.z;
    EXPECT_NEAR(back.x, e.x, 1e-3);
    EXPECT_NEAR(back.y, e.y, 1e-3);
    EXPECT_NEAR(back.z, e.z, 1e-3);
  }
}

}  // namespace
}  // namespace tiptoe

namespace tiptoe {
namespace {

// Makes another object from its destroy hook, as a careless component might at the end of a run.
class Spawner : public Component {
 public:
  static inline int destroyed = 0;
  void OnDestroy() override {
    ++destroyed;
    // The limit keeps the chain finite: the first and second destroy hooks each make one more
    // object, the third makes none, so the count ends at 3.
    if (destroyed < 3) GameObject::Create("Spawned")->AddComponent<Spawner>();
  }
};

TEST(ComponentLifecycle, TheEndOfARunAlsoEndsObjectsMadeByDestroyHooks) {
  Spawner::destroyed = 0;
  {
    Engine engine;
    // No step is run. Awake has already happened on adding, so leaving the scope, which destroys
    // the engine, is what sets off the destroy hooks.
    GameObject::Create("First")->AddComponent<Spawner>();
  }
  EXPECT_EQ(Spawner::destroyed, 3);
  EXPECT_EQ(HandleTable::LiveCount(), 0u);
}

}  // namespace
}  // namespace tiptoe

namespace tiptoe {
namespace {

using testing::AddRecorder;
using testing::Journal;
using ::testing::ElementsAre;

// Switches an object off from its own Awake or OnEnable.
class SwitchOff : public Component {
 public:
  static inline bool inAwake = true;
  static inline GameObject* target = nullptr;  // the object to switch off; its own when null
  void Awake() override { if (inAwake) Off(); }
  void OnEnable() override { if (!inAwake) Off(); }

 private:
  void Off() { (target ? target : gameObject())->SetActive(false); }
};

TEST(ComponentLifecycle, AnObjectSwitchedOffByItsOwnHookWakesNothingMoreOfItsTree) {
  struct Case {
    const char* name;
    bool inAwake;
    bool switchesParent;
  };
  for (const Case c : {Case{"itself in Awake", true, false}, Case{"itself in OnEnable", false, false},
                       Case{"its parent in Awake", true, true}}) {
    SCOPED_TRACE(c.name);
    Journal j;  // outlives the engine, whose teardown still writes to it
    Engine engine;
    GameObject* root = GameObject::Create("Root");
    // Keeps the tree asleep while it is put together, so that all waking happens in the one
    // SetActive call below, after the switch and both recorders are in place.
    root->SetActive(false);
    GameObject* switcher = GameObject::Create("Switcher");
    switcher->transform().SetParent(&root->transform());
    GameObject* child = GameObject::Create("Child");
    child->transform().SetParent(&switcher->transform());
    AddRecorder(*child, j, "child");
    // Both statics have to be set before the root is activated, since the hooks read them during
    // that call.
    SwitchOff::inAwake = c.inAwake;
    SwitchOff::target = c.switchesParent ? root : nullptr;
    switcher->AddComponent<SwitchOff>();
    AddRecorder(*switcher, j, "later");  // after the switch on the same object

    root->SetActive(true);
    engine.RunFrames(2);
    SwitchOff::target = nullptr;
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_FALSE(switcher->activeInHierarchy());
    EXPECT_EQ(GameObject::Find("Child"), nullptr);
    // Empty means that neither the recorder added after the switch on the same object nor the one
    // on the child got so much as an Awake.
    EXPECT_THAT(j, ::testing::IsEmpty());
  }
}

// Another type that updates, so the order is checked across types: on its first Update it
// switches its target off and destroys its victim.
class Meddler : public Component {
 public:
  Journal* journal = nullptr;
  Component* target = nullptr;
  Component* victim = nullptr;
  void Update() override {
    journal->push_back("meddler.Update");
    if (target) target->SetEnabled(false);
    if (victim) Object::Destroy(victim);
    target = victim = nullptr;
  }
};

TEST(ComponentLifecycle, UpdatesFollowCreationOrderAcrossTypesAndSkipWhatIsSwitchedOffOnTheWay) {
  Journal j;  // outlives the engine, whose teardown still writes to it
  Engine engine;
  GameObject* o = GameObject::Create("A");
  AddRecorder(*o, j, "first");
  auto* meddler = o->AddComponent<Meddler>();
  Recorder* switched = AddRecorder(*o, j, "switched");
  Recorder* doomed = AddRecorder(*GameObject::Create("B"), j, "doomed");
  AddRecorder(*o, j, "last");
  meddler->journal = &j;
  engine.Step(0.016);
  j.clear();
  meddler->target = switched;
  meddler->victim = doomed;
  engine.Step(0.016);  // the victim still updates: destroys wait for the end of the frame
  engine.Step(0.016);
  switched->SetEnabled(true);
  engine.Step(0.016);
  EXPECT_THAT(j, ElementsAre("first.Update", "meddler.Update", "switched.OnDisable", "doomed.Update", "last.Update",
                             "doomed.OnDisable", "doomed.OnDestroy",                            //
                             "first.Update", "meddler.Update", "last.Update",                   //
                             "switched.OnEnable", "first.Update", "meddler.Update", "switched.Update",
                             "last.Update"));
}

TEST(ComponentLifecycle, UpdatesAndQueriesKeepCreationOrderThroughManyDestroysAndCreations) {
  Journal j;  // outlives the engine, whose teardown still writes to it
  Engine engine;
  std::vector<GameObject*> objects;
  auto make = [&](const std::string& name) {
    GameObject* o = GameObject::Create(name);
    o->SetTag("Counted");
    AddRecorder(*o, j, name);
    return o;
  };
  for (int i = 0; i < 100; ++i) objects.push_back(make(std::to_string(i)));
  engine.Step(0.016);
  // Three frames each destroy a fifth of the first hundred and make two more: enough gone for the
  // lists to close their gaps on the way, with gaps still open at the end.
  std::vector<std::string> expected;
  for (int round = 0; round < 3; ++round) {
    for (int i = round; i < 100; i += 5) Object::Destroy(objects[static_cast<std::size_t>(i)]);
    for (int n = 0; n < 2; ++n) make("new" + std::to_string(round * 2 + n));
    engine.Step(0.016);
  }
  for (int i = 0; i < 100; ++i)
    if (i % 5 >= 3) expected.push_back(std::to_string(i));
  for (int n = 0; n < 6; ++n) expected.push_back("new" + std::to_string(n));

  j.clear();
  engine.Step(0.016);
  std::vector<std::string> updated, found, tagged;
  for (const std::string& line : j) updated.push_back(line.substr(0, line.find('.')));
  for (Recorder* r : Object::FindObjectsOfType<Recorder>()) found.push_back(r->label);
  for (GameObject* o : GameObject::FindGameObjectsWithTag("Counted")) tagged.push_back(o->name());
  EXPECT_EQ(updated, expected);
  EXPECT_EQ(found, expected);
  EXPECT_EQ(tagged, expected);
}

}  // namespace
}  // namespace tiptoe
