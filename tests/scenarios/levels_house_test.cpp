// The house of the gameplay scene, headless: every room and the garden gate can be walked to
// from the hall on the navigation mesh, and the player stands on the floor.

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "core/game_content.h"
#include "platform/frame/engine.h"
#include "platform/log/debug_log.h"
#include "platform/navigation/nav_mesh_agent.h"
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

// Where the levels put people: each start, where the doctor is placed, and every point of every
// round (the doctor's, the neighbour's, the mother's, the child's and the deer's) stands on the
// floor of the navmesh, not in furniture or walls.
TEST_F(House, EveryLevelsStartsAndRoundsStandOnTheNavmesh) {
  const NavigationSystem& nav = engine.System<NavigationSystem>();
  GameObject* levels = GameObject::Find("Levels");
  ASSERT_NE(levels, nullptr);
  int checked = 0;
  auto onFloor = [&](Transform& t) {
    SCOPED_TRACE(t.gameObject()->Path());
    const Vector3 at = t.position();
    const auto onMesh = nav.SamplePosition(at, 0.3f);
    ASSERT_TRUE(onMesh.has_value()) << "off the navmesh at " << at.x << ", " << at.z;
    EXPECT_NEAR(onMesh->y, 0.0f, 0.2f);
    EXPECT_NEAR(at.y, 0.0f, 0.05f);
    ++checked;
  };
  for (int n = 1; n <= 10; ++n) {
    Transform* level = levels->transform().Find("L" + std::to_string(n));
    ASSERT_NE(level, nullptr) << n;
    for (const char* place : {"PlayerStart", "DoctorStart"})
      if (Transform* t = level->Find(place)) onFloor(*t);
    Transform* props = level->Find("Props");
    ASSERT_NE(props, nullptr) << n;
    // The props hold the doctor's waypoints, the other movers themselves and their paths' points.
    auto isWaypoint = [](Transform& t) {
      const std::string& name = t.gameObject()->name();
      return name.size() >= 2 && std::isdigit(static_cast<unsigned char>(name[1])) && t.childCount() == 0;
    };
    for (int i = 0; i < props->childCount(); ++i) {
      Transform* child = props->GetChild(i);
      if (isWaypoint(*child) || child->gameObject()->GetComponent<NavMeshAgent>()) onFloor(*child);
      for (int k = 0; k < child->childCount(); ++k)
        if (isWaypoint(*child->GetChild(k))) onFloor(*child->GetChild(k));
    }
  }
  EXPECT_GT(checked, 40);
}

TEST_F(House, FurnitureAndWallsKeepTheNavmeshAway) {
  const NavigationSystem& nav = engine.System<NavigationSystem>();
  // Inside the sofa, the kitchen counter, the middle of a wall.
  for (const Vector3 blocked : {Vector3{-6.2f, 0, 6.4f}, Vector3{4.2, 0, 7.6}, Vector3{-6, 0, -4.5}}) {
    const auto onMesh = nav.SamplePosition(blocked, 0.2f);
    EXPECT_FALSE(onMesh.has_value()) << blocked.x << ", " << blocked.z;
  }
}

}  // namespace
}  // namespace tiptoe
