#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/physics/physics_fixture.h"
#include "platform/physics/character_controller.h"

namespace tiptoe {
namespace {

using physics_test::AddJournal;
using physics_test::Count;
using physics_test::Journal;
using physics_test::MakeBox;
using physics_test::StepFixed;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// A 2×2×2 trigger at the origin and a 0.5 visitor well to its left; the visitor overlaps it while
// |x| < 1.25.
struct TriggerScene {
  Journal journal;  // outlives the engine, whose teardown may still write to it
  Engine engine;
  GameObject* zone = MakeBox("Zone", {0, 0, 0}, {2, 2, 2}, true);
  GameObject* visitor = MakeBox("Visitor", {-3, 0, 0}, {0.5f, 0.5f, 0.5f});
  physics_test::TriggerJournal* zoneLog = AddJournal(*zone, journal, "Z");
  physics_test::TriggerJournal* visitorLog = AddJournal(*visitor, journal, "V");

  // Puts the visitor at x and runs one fixed step.
  void StepAt(float x) {
    visitor->transform().SetPosition({x, 0, 0});
    StepFixed(engine);
  }
};

std::vector<std::string> Both(const std::string& event) {
  return {"Z." + event + "(Visitor)", "V." + event + "(Zone)"};
}

TEST(Triggers, AWalkThroughSendsEnterThenStaysThenOneExitToBothObjects) {
  enum class Walker { MovedCollider, KinematicBody };
  for (Walker kind : {Walker::MovedCollider, Walker::KinematicBody}) {
    SCOPED_TRACE(static_cast<int>(kind));
    TriggerScene s;
    if (kind == Walker::KinematicBody) s.visitor->AddComponent<Rigidbody>()->isKinematic = true;
    std::vector<std::string> expected;
    for (int k = 0; k <= 60; ++k) {
      const float x = -3.0f + 0.1f * static_cast<float>(k);
      s.StepAt(x);
      const bool inside = std::abs(x) < 1.25f;
      const bool wasInside = k > 0 && std::abs(x - 0.1f) < 1.25f;
      const char* event = inside ? (wasInside ? "Stay" : "Enter") : (wasInside ? "Exit" : nullptr);
      if (event)
        for (const std::string& e : Both(event)) expected.push_back(e);
    }
    EXPECT_EQ(Count(s.journal, "Z.Enter(Visitor)"), 1);
    EXPECT_EQ(Count(s.journal, "Z.Stay(Visitor)"), 24);
    EXPECT_EQ(Count(s.journal, "Z.Exit(Visitor)"), 1);
    EXPECT_THAT(s.journal, ElementsAreArray(expected));
  }
}

TEST(Triggers, DisabledComponentsStillHearThem) {
  TriggerScene s;
  s.zoneLog->SetEnabled(false);
  s.StepAt(-3);
  s.StepAt(0);
  s.StepAt(3);
  EXPECT_EQ(Count(s.journal, "Z.Enter(Visitor)"), 1);
  EXPECT_EQ(Count(s.journal, "Z.Exit(Visitor)"), 1);
  EXPECT_EQ(s.zoneLog->lastOther, s.visitor->GetComponent<Collider>());
}

// Every way of ending a pair other than walking out: how the pair ends, and what each side hears.
TEST(Triggers, EndingAPairWithoutLeavingSendsOneExitAndAComebackEntersAgain) {
  struct Way {
    const char* name;
    void (*end)(TriggerScene&);
    void (*undo)(TriggerScene&);  // nullptr: there is no coming back
    std::vector<std::string> heard;  // by the end of the frames after it
    bool atOnce;                     // heard inside the call that ended it
  };
  const Way ways[] = {
      {"the visitor is deactivated", [](TriggerScene& s) { s.visitor->SetActive(false); },
       [](TriggerScene& s) { s.visitor->SetActive(true); }, Both("Exit"), true},
      {"the trigger's collider is disabled", [](TriggerScene& s) { s.zone->GetComponent<Collider>()->SetEnabled(false); },
       [](TriggerScene& s) { s.zone->GetComponent<Collider>()->SetEnabled(true); }, Both("Exit"), true},
      // Destroyed, it is still there for the rest of its frame; its own components, being
      // destroyed, hear nothing more.
      {"the visitor is destroyed", [](TriggerScene& s) { Object::Destroy(s.visitor); }, nullptr,
       {"Z.Stay(Visitor)", "Z.Exit(Visitor)"}, false},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    TriggerScene s;
    s.StepAt(-3);
    s.StepAt(0);
    s.journal.clear();
    way.end(s);
    if (way.atOnce) {
      EXPECT_THAT(s.journal, ElementsAreArray(way.heard));
    }
    StepFixed(s.engine, 3);
    EXPECT_THAT(s.journal, ElementsAreArray(way.heard));
    if (!way.undo) continue;
    way.undo(s);
    StepFixed(s.engine);
    EXPECT_EQ(Count(s.journal, "Z.Enter(Visitor)"), 1);
  }
}

TEST(Triggers, StaticCollidersInsideAStaticTriggerPairOnlyOnceOneMoves) {
  Journal journal;
  Engine engine;
  GameObject* zone = MakeBox("Zone", {0, 0, 0}, {4, 4, 4}, true);
  GameObject* wall = MakeBox("Wall", {0, 0, 0}, {1, 3, 1});
  AddJournal(*zone, journal, "Z");
  StepFixed(engine, 5);
  EXPECT_THAT(journal, IsEmpty());
  wall->transform().SetPosition({0.5f, 0, 0});  // a door swinging inside the zone
  StepFixed(engine);
  EXPECT_THAT(journal, ElementsAre("Z.Enter(Wall)"));
}

TEST(Triggers, WithinAStepExitsComeFirstThenPairsInCreationOrder) {
  Journal journal;
  Engine engine;
  GameObject* west = MakeBox("West", {-0.75f, 0, 0}, {2.5f, 2, 2}, true);   // x -2 … 0.5
  GameObject* east = MakeBox("East", {0.75f, 0, 0}, {2.5f, 2, 2}, true);    // x -0.5 … 2
  GameObject* middle = MakeBox("Middle", {0.1f, 0, 0}, {0.3f, 2, 2}, true);  // x -0.05 … 0.25
  GameObject* visitor = MakeBox("Visitor", {-10, 0, 0}, {0.2f, 0.2f, 0.2f});
  for (GameObject* o : {west, east, middle}) AddJournal(*o, journal, o->name());
  StepFixed(engine);
  visitor->transform().SetPosition({0.1f, 0, 0});  // into all three
  StepFixed(engine);
  EXPECT_THAT(journal, ElementsAre("West.Enter(Visitor)", "East.Enter(Visitor)", "Middle.Enter(Visitor)"));
  journal.clear();
  visitor->transform().SetPosition({1.5f, 0, 0});  // out of West and Middle, still in East
  StepFixed(engine);
  EXPECT_THAT(journal, ElementsAre("West.Exit(Visitor)", "Middle.Exit(Visitor)", "East.Stay(Visitor)"));
}

TEST(Triggers, TheOtherColliderIsThePartThatEntered) {
  Journal journal;
  Engine engine;
  GameObject* zone = MakeBox("Zone", {5, 0, 0}, {1, 1, 1}, true);
  auto* log = AddJournal(*zone, journal, "Z");
  GameObject* cart = GameObject::Create("Cart");
  cart->transform().SetPosition({0, 0, 0});
  auto* front = cart->AddComponent<BoxCollider>();
  auto* back = cart->AddComponent<BoxCollider>();
  front->center = {-2, 0, 0};
  back->center = {2, 0, 0};
  cart->AddComponent<Rigidbody>()->isKinematic = true;
  StepFixed(engine);
  cart->transform().SetPosition({2.8f, 0, 0});  // back part reaches into the zone
  StepFixed(engine);
  EXPECT_THAT(journal, ElementsAre("Z.Enter(Cart)"));
  EXPECT_EQ(log->lastOther, back);
}

// Switches the visitor off the moment it enters.
class Bouncer : public Component {
 public:
  static constexpr const char* kTypeName = "PhysicsTestBouncer";
  void OnTriggerEnter(Collider& other) override { other.gameObject()->SetActive(false); }
};

TEST(Triggers, AReceiverThatSwitchesTheVisitorOffEndsThePairAtOnce) {
  TriggerScene s;
  s.zone->AddComponent<Bouncer>();
  s.StepAt(-3);
  s.StepAt(0);
  // The visitor's own enter never comes: the pair was over before its turn.
  EXPECT_THAT(s.journal, ElementsAre("Z.Enter(Visitor)", "Z.Exit(Visitor)", "V.Exit(Zone)"));
  StepFixed(s.engine, 2);
  EXPECT_EQ(s.journal.size(), 3u);
}

TEST(Triggers, ADynamicBodyFallingThroughAZoneEntersAndLeaves) {
  Journal journal;
  Engine engine;
  physics_test::MakeFloor();
  GameObject* zone = MakeBox("Zone", {0, 3, 0}, {2, 1, 2}, true);
  AddJournal(*zone, journal, "Z");
  GameObject* ball = physics_test::MakeSphere("Ball", {0, 6, 0}, 0.25f);
  ball->AddComponent<Rigidbody>();
  StepFixed(engine, 100);
  EXPECT_EQ(Count(journal, "Z.Enter(Ball)"), 1);
  EXPECT_EQ(Count(journal, "Z.Exit(Ball)"), 1);
  ASSERT_FALSE(journal.empty());
  EXPECT_EQ(journal.back(), "Z.Exit(Ball)");
  EXPECT_GE(Count(journal, "Z.Stay(Ball)"), 2);
}

}  // namespace
}  // namespace tiptoe

namespace tiptoe {
namespace {

using physics_test::AddJournal;
using physics_test::Journal;
using physics_test::MakeBox;
using physics_test::StepFixed;
using ::testing::IsEmpty;

TEST(Triggers, ATriggerNeverPairsWithCollidersOfItsOwnObject) {
  enum class Body { Controller, Box, KinematicBody, DynamicBody };
  for (Body body : {Body::Controller, Body::Box, Body::KinematicBody, Body::DynamicBody}) {
    SCOPED_TRACE(static_cast<int>(body));
    Journal journal;
    Engine engine;
    physics_test::MakeFloor();
    GameObject* player = GameObject::Create("Player");
    player->transform().SetPosition({0, 1.1f, 0});
    if (body == Body::Controller) {
      player->AddComponent<CharacterController>();
    } else {
      player->AddComponent<BoxCollider>();
      if (body != Body::Box) player->AddComponent<Rigidbody>()->isKinematic = body == Body::KinematicBody;
    }
    auto* volume = player->AddComponent<SphereCollider>();
    volume->radius = 1.0f;
    volume->isTrigger = true;
    AddJournal(*player, journal, "P");
    player->transform().SetPosition({0.5f, 1.1f, 0});  // moved by game code, as a walk would
    StepFixed(engine, 5);
    // The floor is what the volume touches; the player's own colliders never.
    for (const std::string& line : journal) EXPECT_EQ(line.find("(Player)"), std::string::npos) << line;
  }
}

// Stays in a door's volume and looks things up when it hears an exit, as game code does.
class DoorWatcher : public Component {
 public:
  static inline int exits = 0;
  void OnTriggerExit(Collider&) override {
    ++exits;
    GameObject::Find("House/Door");
    GameObject::Create("Note");
  }
};

TEST(Triggers, ASceneOnItsWayOutSendsNoExits) {
  DoorWatcher::exits = 0;
  Engine engine;
  engine.scenes().Register("Level", [] {
    GameObject* house = GameObject::Create("House");
    GameObject* door = MakeBox("Door", {0, 0, 0}, {2, 2, 2}, true);
    door->transform().SetParent(&house->transform());
    door->AddComponent<DoorWatcher>();
    MakeBox("Item", {0.2f, 0, 0}, {0.2f, 0.2f, 0.2f})->AddComponent<Rigidbody>()->isKinematic = true;
  });
  engine.scenes().Register("Menu", [] {});
  engine.scenes().LoadScene("Level");
  engine.Step(Time::fixedDeltaTime);
  GameObject* player = MakeBox("Player", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
  player->AddComponent<Rigidbody>()->isKinematic = true;
  player->AddComponent<DoorWatcher>();
  Object::DontDestroyOnLoad(player);
  StepFixed(engine, 3);

  engine.scenes().LoadScene("Menu");
  StepFixed(engine, 3);
  EXPECT_EQ(DoorWatcher::exits, 0);
  EXPECT_EQ(GameObject::Find("Door"), nullptr);
  EXPECT_NE(GameObject::Find("Player"), nullptr);
}

}  // namespace
}  // namespace tiptoe
