// The house of the gameplay scene, headless: every room and the garden gate can be walked to
// from the hall on the navigation mesh, and the player stands on the floor.

#include <gtest/gtest.h>

#include <string>

#include "core/game_content.h"
#include "platform/frame/engine.h"
#include "platform/log/debug_log.h"
#include "platform/navigation/navigation_system.h"
#include "platform/objects/game_object.h"
#include "platform/storage/prefs.h"

namespace tiptoe {
namespace {

class House : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallGameContent(engine, TIPTOE_CONTENT_DIR);
    engine.scenes().LoadScene("GamePlay");
    engine.Step(1.0 / 60);
    ASSERT_EQ(engine.scenes().ActiveSceneName(), "GamePlay");
    ASSERT_TRUE(engine.System<NavigationSystem>().HasMesh());
  }
  ScopedPrefs prefs;
  Engine engine;
  LogCapture log;
};

struct Place {
  const char* name;
  Vector3 point;
};

// A free spot in each room (clear of furniture), and the way out through the garden gate.
const Place kPlaces[] = {
    {"Hall", {-9, 0, -3}},           {"Corridor", {4, 0, 0}},         {"LivingRoom", {-6, 0, 3}},
    {"DiningRoom", {1, 0, 2.5}},     {"Kitchen", {3.5, 0, 5.8}},      {"Bathroom", {9.8, 0, 2.5}},
    {"ParentsBedroom", {-2.5, 0, -5}}, {"ChildsRoom", {2.0, 0, -3}}, {"Study", {6.5, 0, -3}},
    {"LockedRoom", {10.5, 0, -3}},   {"FrontGarden", {-9, 0, -12}},   {"ExitGate", {-9, 0, -19.5}},
    {"BackGarden", {16, 0, 0}},
};

TEST_F(House, EveryRoomAndTheGardenGateCanBeWalkedToFromTheHall) {
  const NavigationSystem& nav = engine.System<NavigationSystem>();
  const Vector3 hall{-9, 0, -4.5};
  for (const Place& place : kPlaces) {
    SCOPED_TRACE(place.name);
    const auto onMesh = nav.SamplePosition(place.point, 0.3f);
    ASSERT_TRUE(onMesh.has_value()) << "no floor on the navmesh here";
    EXPECT_NEAR(onMesh->y, 0.0f, 0.2f);
    const NavMeshPath path = nav.CalculatePath(hall, place.point);
    EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
  }
  EXPECT_EQ(log.CountContaining(LogLevel::Error, ""), 0);
}

TEST_F(House, FurnitureAndWallsKeepTheNavmeshAway) {
  const NavigationSystem& nav = engine.System<NavigationSystem>();
  // Inside the sofa, the kitchen counter, the middle of a wall.
  for (const Vector3 blocked : {Vector3{-8, 0, 6.4}, Vector3{4.2, 0, 7.6}, Vector3{-6, 0, -4.5}}) {
    const auto onMesh = nav.SamplePosition(blocked, 0.2f);
    EXPECT_FALSE(onMesh.has_value()) << blocked.x << ", " << blocked.z;
  }
}

}  // namespace
}  // namespace tiptoe
