/*
 * Drives a character controller over boxes and checks where it ends up: on floors, steps and
 * slopes, against walls and moving bodies, and through triggers. ControllerScene builds the floor
 * and player and lets the player settle; Walk then sets the walker's speed and runs fixed steps,
 * in each of which the walker calls SimpleMove. Most expected positions come from a box face minus
 * the controller's radius, with a little room for the skin and the step size.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/log/debug_log.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_fixture.h"

namespace tiptoe {
namespace {

using physics_test::AddJournal;
using physics_test::Count;
using physics_test::Journal;
using physics_test::MakeBox;
using physics_test::MakeFloor;
using physics_test::StepFixed;
using ::testing::ElementsAre;

// Walks its controller at a set speed each fixed step, adding gravity as the first-person
// controller does.
class Walker : public Component {
 public:
  static constexpr const char* kTypeName = "PhysicsTestWalker";
  Vector3 speed{0, 0, 0};
  // Needs a controller on the same object, as the result is used without a null check;
  // ControllerScene adds the controller first.
  void FixedUpdate() override { GetComponent<CharacterController>()->SimpleMove(speed); }
};

// A default controller (radius 0.5, height 2) standing on the floor at the origin: it rests with
// its centre at 1 + skin width.
struct ControllerScene {
  // Members are built in this order and destroyed in reverse. The journal therefore outlives the
  // engine, and the engine exists before the floor and player are created in it.
  Journal journal;
  Engine engine;
  GameObject* floor = MakeFloor();
  GameObject* player = GameObject::Create("Player");
  CharacterController* controller = nullptr;
  Walker* walker = nullptr;

  ControllerScene() {
    player->transform().SetPosition({0, 1.1f, 0});
    controller = player->AddComponent<CharacterController>();
    walker = player->AddComponent<Walker>();
    StepFixed(engine, 10);  // settle
  }
  Vector3 Position() const { return player->transform().position(); }
  void Walk(const Vector3& speed, float seconds) {
    walker->speed = speed;
    // Adding a half rounds to the nearest whole step, so a quotient that lands just under a whole
    // number does not lose one.
    StepFixed(engine, static_cast<int>(seconds / Time::fixedDeltaTime + 0.5f));
  }
};

TEST(CharacterController, StandsOnTheFloorAndFallsWhenItGoesAway) {
  ControllerScene s;
  EXPECT_TRUE(s.controller->IsGrounded());
  EXPECT_NEAR(s.Position().y, 1.0f + s.controller->skinWidth, 0.01f);
  s.floor->SetActive(false);
  s.Walk({0, 0, 0}, 1.0f);
  EXPECT_FALSE(s.controller->IsGrounded());
  // Free fall for one second from rest at 1.08 gives 1.08 - 4.905 = -3.825; the tolerance covers
  // the error of summing in steps.
  EXPECT_NEAR(s.Position().y, 1.08f - 0.5f * 9.81f, 0.3f);
}

TEST(CharacterController, CannotPassThroughAThinWallPushedAtTenUnitsPerSecond) {
  ControllerScene s;
  MakeBox("Wall", {0, 1, 3}, {10, 3, 0.1f});  // near face at z = 2.95
  s.Walk({0, 0, 10}, 5.0f);
  // With a radius of 0.5 the centre has to stop between 2.30 and 2.45, although the walk asks for
  // 50 units.
  EXPECT_LT(s.Position().z, 2.95f - s.controller->radius);
  EXPECT_GT(s.Position().z, 2.95f - s.controller->radius - 0.15f);
  EXPECT_TRUE(s.controller->IsGrounded());
  EXPECT_TRUE(HasAny(s.controller->collisionFlags(), CollisionFlags::Sides));
}

TEST(CharacterController, SlidesAlongAWallItIsPushedAgainstAtAnAngle) {
  ControllerScene s;
  MakeBox("Wall", {0, 1, 2}, {40, 3, 0.2f});
  s.Walk(Vector3{1, 0, 1} * 7.07f, 2.0f);
  EXPECT_LT(s.Position().z, 1.9f - s.controller->radius);
  EXPECT_GT(s.Position().x, 8.0f);  // most of the sideways part of 14 units, the rest went into the wall
}

TEST(CharacterController, ClimbsAStepButNotAWall) {
  struct Case {
    float height;
    bool climbs;
  };
  for (const Case c : {Case{0.3f, true}, Case{1.0f, false}}) {
    SCOPED_TRACE(c.height);
    ControllerScene s;
    MakeBox("Ledge", {4, c.height / 2, 0}, {4, c.height, 4});  // from x = 2
    // Asks for 6 units, and the ledge runs from x = 2 to 6, so a controller that climbed is still
    // standing on it at the end, at 1.08 + 0.3 = 1.38.
    s.Walk({3, 0, 0}, 2.0f);
    if (c.climbs) {
      EXPECT_GT(s.Position().x, 4.0f);
      EXPECT_NEAR(s.Position().y, 1.08f + c.height, 0.02f);
    } else {
      EXPECT_LT(s.Position().x, 2.0f - s.controller->radius);
      EXPECT_NEAR(s.Position().y, 1.08f, 0.02f);
    }
    EXPECT_TRUE(s.controller->IsGrounded());
  }
}

TEST(CharacterController, WalksUpAWalkableSlopeButNotASteepOne) {
  struct Case {
    float degrees;
    bool climbs;
  };
  for (const Case c : {Case{30, true}, Case{60, false}}) {
    SCOPED_TRACE(c.degrees);
    ControllerScene s;
    // Centred at floor height, so the lower half lies under the floor and the walk meets the slope
    // just short of x = 6, with 9 units asked for.
    GameObject* ramp = MakeBox("Ramp", {6, 0, 0}, {8, 0.2f, 4});
    ramp->transform().SetEulerAngles({0, 0, c.degrees});  // rises towards +x
    s.Walk({3, 0, 0}, 3.0f);
    EXPECT_EQ(s.Position().y > 1.5f, c.climbs) << s.Position().y;
  }
}

TEST(CharacterController, IgnoresWhatItCarriesButIsBlockedByMovingBodies) {
  ControllerScene s;
  GameObject* held = MakeBox("Held", {0, 1.1f, 1}, {0.5f, 0.5f, 0.5f});
  held->transform().SetParent(&s.player->transform());
  // The held box sits right in front of the capsule, so without the exception for its own children
  // the player would hardly move.
  s.Walk({0, 0, 3}, 1.0f);
  EXPECT_GT(s.Position().z, 2.5f);
  GameObject* cart = MakeBox("Cart", {0, 1, 6}, {3, 2, 1});
  cart->AddComponent<Rigidbody>()->isKinematic = true;
  s.Walk({0, 0, 3}, 2.0f);
  EXPECT_LT(s.Position().z, 5.5f - s.controller->radius);
}

TEST(CharacterController, IsPushedOutOfSomethingThatMovesIntoIt) {
  ControllerScene s;
  GameObject* door = MakeBox("Door", {0, 1, 5}, {4, 3, 0.2f});
  StepFixed(s.engine);
  door->transform().SetPosition({0, 1, 0.3f});  // slams into the capsule
  s.Walk({0, 0, 0}, 0.1f);
  // The door now spans z = 0.2 to 0.4, inside the capsule's radius, so the centre has to be pushed
  // back to about -0.3.
  EXPECT_LT(s.Position().z, 0.2f - s.controller->radius + 0.01f);
}

TEST(CharacterController, EntersAndLeavesTriggersOnItsWay) {
  ControllerScene s;
  GameObject* zone = MakeBox("Zone", {0, 1, 4}, {4, 2, 2}, true);
  AddJournal(*zone, s.journal, "Z");
  auto* seen = AddJournal(*s.player, s.journal, "P");
  s.Walk({0, 0, 5}, 2.0f);
  EXPECT_GT(s.Position().z, 6.0f);  // triggers do not block
  ASSERT_GE(s.journal.size(), 2u);
  EXPECT_EQ(s.journal[0], "P.Enter(Zone)");  // the player's collider is the older one
  EXPECT_EQ(s.journal[1], "Z.Enter(Player)");
  EXPECT_EQ(Count(s.journal, "Z.Exit(Player)"), 1);
  EXPECT_EQ(Count(s.journal, "P.Exit(Zone)"), 1);
  EXPECT_GT(Count(s.journal, "Z.Stay(Player)"), 5);
  EXPECT_EQ(seen->lastOther, zone->GetComponent<Collider>());
}

TEST(CharacterController, AnInactiveControllerWarnsAndStays) {
  ControllerScene s;
  s.walker->SetEnabled(false);
  s.controller->SetEnabled(false);
  LogCapture capture;
  s.controller->Move({5, 0, 0});
  EXPECT_EQ(capture.CountContaining(LogLevel::Warning, "inactive controller 'Player'"), 1);
  EXPECT_NEAR(s.Position().x, 0.0f, 1e-6f);
  s.controller->SetEnabled(true);
  // Move takes a distance, not a speed, and acts at once: no step is run before the position is
  // checked.
  s.controller->Move({5, 0, 0});
  EXPECT_NEAR(s.Position().x, 5.0f, 1e-4f);
}

}  // namespace
}  // namespace tiptoe
