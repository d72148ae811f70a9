// Navigation costs on a house-sized level (~300 boxes over 40 × 30 m: a floor, walls with
// doorways, furniture): a cold bake, a load from the cache, and one fixed step of five agents
// chasing a moving target while their destination is set every frame.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/frame/engine.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/navigation/nav_mesh_static.h"
#include "platform/navigation/navigation_system.h"
#include "platform/objects/game_object.h"

namespace tiptoe {
namespace {

void Box(const Vector3& centre, const Vector3& size, bool walkable) {
  GameObject* o = GameObject::Create("Box");
  o->transform().SetPosition(centre);
  o->transform().SetLocalScale(size);
  o->AddComponent<NavMeshStatic>()->walkable = walkable;
}

// A wall along one axis from `from` to `to` at `at`, with a 1.2 m doorway in the middle unless
// it is an outside wall.
int Wall(bool alongX, float at, float from, float to, bool doorway) {
  constexpr float kThickness = 0.2f, kHeight = 2.5f, kDoor = 1.2f;
  auto piece = [&](float a, float b) {
    const float mid = (a + b) / 2, length = b - a;
    if (alongX) Box({mid, kHeight / 2, at}, {length, kHeight, kThickness}, false);
    else Box({at, kHeight / 2, mid}, {kThickness, kHeight, length}, false);
  };
  if (!doorway) {
    piece(from, to);
    return 1;
  }
  const float mid = (from + to) / 2;
  piece(from, mid - kDoor / 2);
  piece(mid + kDoor / 2, to);
  return 2;
}

// 4 × 3 rooms of 10 × 10 m; returns how many boxes it made.
int BuildHouse() {
  Box({0, -0.1f, 0}, {40, 0.2f, 30}, true);
  int boxes = 1;
  for (int i = 0; i <= 4; ++i) {
    const float x = -20.0f + 10.0f * static_cast<float>(i);
    for (int room = 0; room < 3; ++room)
      boxes += Wall(false, x, -15.0f + 10.0f * static_cast<float>(room), -5.0f + 10.0f * static_cast<float>(room), i > 0 && i < 4);
  }
  for (int j = 0; j <= 3; ++j) {
    const float z = -15.0f + 10.0f * static_cast<float>(j);
    for (int room = 0; room < 4; ++room)
      boxes += Wall(true, z, -20.0f + 10.0f * static_cast<float>(room), -10.0f + 10.0f * static_cast<float>(room), j > 0 && j < 3);
  }
  // Furniture a metre clear of the walls, placed by a fixed sequence so every run is the same.
  std::uint32_t seed = 12345;
  auto next = [&](float lo, float hi) {
    seed = seed * 1664525u + 1013904223u;
    return lo + (hi - lo) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  };
  for (int piece = 0; boxes < 300; ++piece, ++boxes) {
    const int room = piece % 12;
    const float x0 = -20.0f + 10.0f * static_cast<float>(room % 4), z0 = -15.0f + 10.0f * static_cast<float>(room / 4);
    const Vector3 size(next(0.4f, 1.6f), next(0.4f, 1.2f), next(0.4f, 1.6f));
    Box({next(x0 + 1.5f, x0 + 8.5f), size.y / 2, next(z0 + 1.5f, z0 + 8.5f)}, size, false);
  }
  return boxes;
}

std::filesystem::path ScratchCache() {
  return std::filesystem::temp_directory_path() / ("tiptoe-nav-bench-" + std::to_string(::getpid()));
}

void ColdBakeOfAHouse(benchmark::State& state) {
  Engine engine;
  NavigationSystem& navigation = engine.System<NavigationSystem>();
  const int boxes = BuildHouse();
  int polygons = 0;
  for (auto _ : state) {
    const NavMeshBakeReport& report = navigation.Bake();
    if (!report.ok) state.SkipWithError(report.error.c_str());
    polygons = report.polygons;
  }
  state.counters["boxes"] = boxes;
  state.counters["polygons"] = polygons;
}
BENCHMARK(ColdBakeOfAHouse)->Unit(benchmark::kMillisecond);

void CachedLoadOfAHouse(benchmark::State& state) {
  const std::filesystem::path cache = ScratchCache();
  {
    Engine engine{EngineSetup{.navMeshCache = cache}};
    NavigationSystem& navigation = engine.System<NavigationSystem>();
    BuildHouse();
    navigation.Bake();
    for (auto _ : state) {
      if (!navigation.Bake().fromCache) state.SkipWithError("the cache was not used");
    }
    state.counters["file_kib"] = static_cast<double>(std::filesystem::file_size(navigation.lastBake().cacheFile)) / 1024;
  }
  std::filesystem::remove_all(cache);
}
BENCHMARK(CachedLoadOfAHouse)->Unit(benchmark::kMillisecond);

void FixedStepWithFiveChasers(benchmark::State& state) {
  Engine engine;
  NavigationSystem& navigation = engine.System<NavigationSystem>();
  BuildHouse();
  navigation.Bake();
  // The target runs back and forth between far corners of the house at 3 m/s.
  const NavMeshPath route = NavMesh::CalculatePath({-18, 0, -13}, {18, 0, 13});
  if (route.status != NavMeshPathStatus::Complete) state.SkipWithError("the house is not connected");
  std::vector<NavMeshAgent*> agents;
  const Vector3 starts[] = {{-15, 0, 10}, {5, 0, -10}, {15, 0, 0}, {-5, 0, 0}, {12, 0, 12}};
  for (const Vector3& start : starts) {
    GameObject* o = GameObject::Create("Enemy");
    o->transform().SetPosition(start);
    agents.push_back(o->AddComponent<NavMeshAgent>());
  }
  const float length = route.Length();
  float travelled = 0;
  auto targetAt = [&](float along) {
    along = std::fmod(along, 2 * length);
    if (along > length) along = 2 * length - along;
    for (size_t i = 1; i < route.corners.size(); ++i) {
      const float leg = glm::distance(route.corners[i - 1], route.corners[i]);
      if (along <= leg) return glm::mix(route.corners[i - 1], route.corners[i], along / leg);
      along -= leg;
    }
    return route.corners.back();
  };
  std::int64_t steps = 0;
  for (auto _ : state) {
    travelled += 3.0f * Time::fixedDeltaTime;
    const Vector3 target = targetAt(travelled);
    for (NavMeshAgent* agent : agents) agent->SetDestination(target);
    engine.Step(Time::fixedDeltaTime);  // one fixed step a frame
    ++steps;
  }
  int replans = 0;
  for (NavMeshAgent* agent : agents) replans += agent->replanCount();
  state.counters["replans_per_100_steps"] = 100.0 * replans / static_cast<double>(std::max<std::int64_t>(steps, 1));
}
BENCHMARK(FixedStepWithFiveChasers)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tiptoe

BENCHMARK_MAIN();
