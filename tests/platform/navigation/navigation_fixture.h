#pragma once
// Small walkable worlds for the navigation tests: floors and walls from boxes, agents on them,
// a scratch cache directory, and stepping helpers.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/frame/engine.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/navigation/nav_mesh_static.h"
#include "platform/navigation/navigation_system.h"
#include "platform/objects/game_object.h"
#include "support/scratch_directory.h"

namespace tiptoe::navtest {

// An axis-aligned footprint on the ground, for "never walked through a wall" checks.
struct Footprint {
  float minX, minZ, maxX, maxZ;
  bool Contains(const Vector3& p) const { return p.x > minX && p.x < maxX && p.z > minZ && p.z < maxZ; }
};

inline GameObject* StaticBox(const std::string& name, const Vector3& centre, const Vector3& size, bool walkable) {
  GameObject* o = GameObject::Create(name);
  o->transform().SetPosition(centre);
  o->transform().SetLocalScale(size);
  auto* marker = o->AddComponent<NavMeshStatic>();
  marker->walkable = walkable;
  return o;
}

// A walkable slab whose top is at y = 0 over x0…x1, z0…z1.
inline GameObject* Floor(float x0, float z0, float x1, float z1) {
  return StaticBox("Floor", {(x0 + x1) / 2, -0.5f, (z0 + z1) / 2}, {x1 - x0, 1, z1 - z0}, true);
}

// A 2 m tall obstacle over x0…x1, z0…z1, standing on y = 0; returns its footprint.
inline Footprint Wall(float x0, float z0, float x1, float z1) {
  StaticBox("Wall", {(x0 + x1) / 2, 1, (z0 + z1) / 2}, {x1 - x0, 2, z1 - z0}, false);
  return {x0, z0, x1, z1};
}

// A 20 × 12 floor crossed by three walls that leave gaps at alternating ends, so the way from
// x = -8 to x = 8 bends three times.
inline std::vector<Footprint> BuildZigZag() {
  Floor(-10, -6, 10, 6);
  return {Wall(-4.2f, -6, -3.8f, 3), Wall(-0.2f, -3, 0.2f, 6), Wall(3.8f, -6, 4.2f, 3)};
}

using ScratchDirectory = ::tiptoe::ScratchDirectory;

class NavigationTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  explicit NavigationTest(EngineSetup setup = {}) : engine(std::move(setup)) {}

  Engine engine;
  NavigationSystem& navigation = engine.System<NavigationSystem>();

  NavMeshAgent* Agent(const Vector3& at, const std::string& name = "Agent") {
    GameObject* o = GameObject::Create(name);
    o->transform().SetPosition(at);
    return o->AddComponent<NavMeshAgent>();
  }

  void Bake() { ASSERT_TRUE(navigation.Bake().ok) << navigation.lastBake().error; }

  // Steps frames until `done` holds or `seconds` pass; returns the game time it took, or a value
  // above `seconds` when it never held.
  double RunUntil(const std::function<bool()>& done, double seconds, const std::function<void()>& eachFrame = {}) {
    double elapsed = 0;
    while (elapsed <= seconds) {
      if (done()) return elapsed;
      if (eachFrame) eachFrame();
      engine.Step(kFrame);
      elapsed += kFrame;
    }
    return elapsed + 1;
  }

  static bool AtRest(const NavMeshAgent& agent) { return glm::length(agent.velocity()) < 1e-4f; }
  static float FlatDistance(Vector3 a, Vector3 b) {
    a.y = b.y = 0;
    return glm::distance(a, b);
  }
};

struct ScratchCache {
  ScratchDirectory cache;
};

// The same with a mesh cache in a scratch directory (`cache`), made before the engine.
class CachedNavigationTest : protected ScratchCache, public NavigationTest {
 protected:
  CachedNavigationTest() : NavigationTest(EngineSetup{.navMeshCache = cache.Root()}) {}
};

}  // namespace tiptoe::navtest
