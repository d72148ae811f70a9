// Physics costs in a house-sized level: ray casts (interaction, sight lines) and the fixed step
// with a few moving guards, the player's controller and a level's worth of triggers.

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "platform/frame/engine.h"
#include "platform/objects/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace tiptoe {
namespace {

// The collider carries the size and the transform's scale is left alone, so position is the box's
// centre. Returning the object lets a caller add a body or a script to it.
GameObject* Box(const Vector3& position, const Vector3& size, bool trigger = false) {
  GameObject* o = GameObject::Create("Box");
  o->transform().SetPosition(position);
  auto* box = o->AddComponent<BoxCollider>();
  box->size = size;
  box->isTrigger = trigger;
  return o;
}

// Two storeys of 40×40 with a grid of rooms: floors, walls with gaps, and furniture. About 300
// static boxes.
int BuildHouse(std::mt19937& rng) {
  // Each storey adds 1 floor, 9 × 8 × 2 = 144 wall pieces and 10 pieces of furniture, 155 in all,
  // so the two storeys return 310.
  int count = 0;
  for (int storey = 0; storey < 2; ++storey) {
    const float base = static_cast<float>(storey) * 3.0f;
    // The slab is 0.2 thick and centred 0.1 below base, which puts its top exactly at base, where
    // the walls and furniture stand.
    Box({0, base - 0.1f, 0}, {40, 0.2f, 40});
    ++count;
    for (int i = 0; i <= 8; ++i) {
      const float at = -20 + static_cast<float>(i) * 5.0f;
      for (int j = 0; j < 8; ++j) {
        // Pieces 3.5 long sit at 5 m centres, leaving gaps of 1.5 m: the first spans -19.25 to
        // -15.75 and the next begins at -14.25.
        const float along = -17.5f + static_cast<float>(j) * 5.0f;
        Box({at, base + 1.5f, along}, {0.2f, 3, 3.5f});
        Box({along, base + 1.5f, at}, {3.5f, 3, 0.2f});
        count += 2;
      }
    }
    std::uniform_real_distribution<float> spot(-19, 19);
    for (int k = 0; k < 10; ++k) {
      Box({spot(rng), base + 0.4f, spot(rng)}, {1, 0.8f, 0.6f});
      ++count;
    }
  }
  return count;
}

// Parallel lists: origins[i] and directions[i] together make one ray, so both must grow together.
struct RaySet {
  std::vector<Vector3> origins, directions;
};

RaySet MakeRays(std::mt19937& rng, int count) {
  std::uniform_real_distribution<float> spot(-19, 19), height(0.5f, 5.5f), axis(-1, 1);
  RaySet rays;
  for (int i = 0; i < count; ++i) {
    rays.origins.push_back({spot(rng), height(rng), spot(rng)});
    // Scaling the vertical part by 0.3 keeps most rays near level. Directions are not normalised
    // here, and a draw too short to give a direction is replaced by +z.
    Vector3 d{axis(rng), axis(rng) * 0.3f, axis(rng)};
    rays.directions.push_back(glm::length(d) > 1e-3f ? d : Vector3{0, 0, 1});
  }
  return rays;
}

void BM_Raycasts(benchmark::State& state) {
  constexpr int kRays = 100000;
  const float reach = static_cast<float>(state.range(0));
  const bool autoSync = state.range(1) != 0;
  Engine engine;
  std::mt19937 rng(7);
  const int boxes = BuildHouse(rng);
  engine.Step(Time::fixedDeltaTime);
  // Set only after the step, so both variants enter the timed loop from a scene prepared in the
  // same way.
  engine.System<PhysicsWorld>().autoSyncTransforms = autoSync;
  const RaySet rays = MakeRays(rng, kRays);
  int hits = 0;
  for (auto _ : state) {
    for (std::size_t i = 0; i < static_cast<std::size_t>(kRays); ++i)
      hits += Physics::Raycast(rays.origins[i], rays.directions[i], reach).has_value();
  }
  benchmark::DoNotOptimize(hits);
  state.SetItemsProcessed(state.iterations() * kRays);
  state.counters["boxes"] = boxes;
  // Hits add up over all iterations, hence the division by iterations times rays: 250,000 hits in
  // 5 iterations gives 50.
  state.counters["hit%"] = 100.0 * hits / (static_cast<double>(state.iterations()) * kRays);
}
BENCHMARK(BM_Raycasts)->ArgNames({"reach", "autoSync"})->Args({3, 1})->Args({3, 0})->Args({30, 1})->Args({30, 0})
    ->Unit(benchmark::kMillisecond);

// What a query pays to catch up with transforms when nothing moved (autoSyncTransforms).
void BM_QuerySync(benchmark::State& state) {
  Engine engine;
  std::mt19937 rng(7);
  BuildHouse(rng);
  engine.Step(Time::fixedDeltaTime);
  for (auto _ : state) Physics::SyncTransforms();
}
BENCHMARK(BM_QuerySync)->Unit(benchmark::kMicrosecond);

// Walks a guard along a loop by setting its transform, as a navigation agent does.
class Patrol : public Component {
 public:
  static constexpr const char* kTypeName = "BenchPatrol";
  float phase = 0;
  void FixedUpdate() override {
    // The phase is in radians: 0.3 rad/s on a radius of 8 is 2.4 m/s, or about 21 s a lap.
    phase += Time::fixedDeltaTime * 0.3f;
    transform().SetPosition({8 * std::cos(phase), 1, 8 * std::sin(phase)});
  }
};

class PlayerInput : public Component {
 public:
  static constexpr const char* kTypeName = "BenchPlayerInput";
  float phase = 0;
  void FixedUpdate() override {
    phase += Time::fixedDeltaTime;
    // Needs a CharacterController on the same object. The vector keeps a length of 4 while its
    // heading turns by 1 rad/s.
    GetComponent<CharacterController>()->SimpleMove({4 * std::cos(phase), 0, 4 * std::sin(phase)});
  }
};

void BM_FixedStep(benchmark::State& state) {
  Engine engine;
  std::mt19937 rng(11);
  BuildHouse(rng);
  for (int i = 0; i < 5; ++i) {
    GameObject* guard = Box({0, 1, 0}, {0.6f, 1.8f, 0.6f});
    guard->AddComponent<Rigidbody>()->isKinematic = true;
    // Phases 0, 1.2, 2.4, 3.6 and 4.8 spread the guards round the circle; their shared starting
    // position is overwritten by Patrol's first fixed update.
    guard->AddComponent<Patrol>()->phase = static_cast<float>(i) * 1.2f;
  }
  GameObject* player = GameObject::Create("Player");
  // Walls run along multiples of 5, so this is the middle of a room.
  player->transform().SetPosition({2.5f, 1.1f, 2.5f});
  player->AddComponent<CharacterController>();
  player->AddComponent<PlayerInput>();
  std::uniform_real_distribution<float> spot(-18, 18);
  for (int i = 0; i < 50; ++i) Box({spot(rng), 1, spot(rng)}, {2, 2, 2}, true);
  engine.Step(Time::fixedDeltaTime);
  for (auto _ : state) engine.Step(Time::fixedDeltaTime);  // one fixed step per frame
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FixedStep)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tiptoe

BENCHMARK_MAIN();
