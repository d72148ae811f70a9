// The runtime core's per-frame costs: component updates, waiting sequences, broadcast messages,
// the clean-up after destroys. Each reports ns per item per frame (items_per_second inverted)
// across 1k…100k items (200k for component updates); the clean-up reports µs per frame.

#include <benchmark/benchmark.h>

#include <deque>

#include "platform/frame/engine.h"
#include "platform/objects/game_object.h"

namespace tiptoe {
namespace {

// Times a populated engine under three loads: components that each do a trivial update, sequences
// that stay asleep, and a message sent down a hierarchy. Each benchmark constructs its Engine
// before any object, because GameObject::Create is not handed one. The two frame benchmarks take
// one untimed step first, which keeps first-frame work out of the figures; the broadcast is timed
// on its own, with no step.
class Spinner : public Component {
 public:
  float angle = 0;
  void Update() override { angle += Time::deltaTime() * 90.0f; }
};

class Sleeper : public Component {
 public:
  // BroadcastOverObjects sends this name as a string, so the two spellings must stay the same.
  static void Describe(TypeBuilder<Sleeper>& type) { type.Operation("Wake", &Sleeper::Wake); }
  int woken = 0;
  void Wake() { ++woken; }
  Sequence Doze() {
    // At 1/60 s a step this wait would take 6e10 steps to end, so the sequences are still waiting
    // whenever they are measured.
    for (;;) co_await WaitSeconds(1e9f);
  }
};

void FrameWithUpdatingComponents(benchmark::State& state) {
  Engine engine;
  const auto objects = state.range(0);
  for (int i = 0; i < objects; ++i) {
    GameObject* o = GameObject::Create("O");
    for (int c = 0; c < 3; ++c) o->AddComponent<Spinner>();
  }
  engine.Step(1.0 / 60);
  for (auto _ : state) engine.Step(1.0 / 60);
  state.SetItemsProcessed(state.iterations() * objects * 3);
  // The flags give seconds per component: with 1,000 objects, 3,000 components, a 30 µs frame
  // reports 10 ns.
  state.counters["ns_per_component"] =
      benchmark::Counter(static_cast<double>(objects * 3), benchmark::Counter::kIsIterationInvariantRate |
                                                               benchmark::Counter::kInvert);
}
// ns_per_component from 1k to 200k objects stays flat past the caches (about 100k objects): the
// walk reads the update list in order and the components from their pool in order, so memory
// streams in rather than arriving one miss at a time.
BENCHMARK(FrameWithUpdatingComponents)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(200000)->Unit(benchmark::kMicrosecond);

// Objects come and go all the time (shots, pick-ups, effects): each frame destroys the oldest
// few and makes as many new ones, so the live count stays put. The 0-destroy runs are the same
// frame without churn; what the others add on top is the price of destroying. Grouped, the
// objects sit in groups of 100 below parent objects, as a scene keeps them; as roots, they are
// all siblings in the scene's root list, which loses one from anywhere in it per destroy.
void DestroyOldestEachFrame(benchmark::State& state, bool grouped) {
  Engine engine;
  const auto live = state.range(0);
  const auto perFrame = state.range(1);
  constexpr int kGroup = 100;
  std::deque<Ref<GameObject>> oldestFirst;
  GameObject* group = nullptr;
  int inGroup = kGroup;
  auto make = [&] {
    GameObject* o = GameObject::Create("O");
    o->AddComponent<Spinner>();
    if (grouped) {
      if (inGroup == kGroup) {
        group = GameObject::Create("Group");
        inGroup = 0;
      }
      o->transform().SetParent(&group->transform());
      ++inGroup;
    }
    oldestFirst.emplace_back(o);
  };
  for (int i = 0; i < live; ++i) make();
  engine.Step(1.0 / 60);
  for (auto _ : state) {
    for (int i = 0; i < perFrame; ++i) {
      Object::Destroy(oldestFirst.front().Get());
      oldestFirst.pop_front();
      make();
    }
    engine.Step(1.0 / 60);
  }
}
void FrameDestroyingGroupedObjects(benchmark::State& state) { DestroyOldestEachFrame(state, true); }
void FrameDestroyingRootObjects(benchmark::State& state) { DestroyOldestEachFrame(state, false); }
BENCHMARK(FrameDestroyingGroupedObjects)
    ->ArgsProduct({{1000, 10000, 100000}, {0, 1, 10}})
    ->ArgNames({"live", "destroyed"})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(FrameDestroyingRootObjects)
    ->ArgsProduct({{1000, 10000, 100000}, {0, 1, 10}})
    ->ArgNames({"live", "destroyed"})
    ->Unit(benchmark::kMicrosecond);

void FrameWithWaitingSequences(benchmark::State& state) {
  Engine engine;
  const auto sequences = state.range(0);
  GameObject* o = GameObject::Create("O");
  auto* s = o->AddComponent<Sleeper>();
  // All the sequences belong to one component, so the object count stays fixed while the sequences
  // grow.
  for (int i = 0; i < sequences; ++i) s->StartSequence(s->Doze());
  engine.Step(1.0 / 60);
  for (auto _ : state) engine.Step(1.0 / 60);
  state.SetItemsProcessed(state.iterations() * sequences);
  state.counters["ns_per_sequence"] = benchmark::Counter(
      static_cast<double>(sequences), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(FrameWithWaitingSequences)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BroadcastOverObjects(benchmark::State& state) {
  Engine engine;
  const auto objects = state.range(0);
  GameObject* root = GameObject::Create("Root");
  for (int i = 0; i < objects; ++i) {
    GameObject* o = GameObject::Create("O");
    o->AddComponent<Sleeper>();
    o->transform().SetParent(&root->transform());
  }
  for (auto _ : state) benchmark::DoNotOptimize(root->BroadcastMessage("Wake"));
  // Counts only the children; the root has no Sleeper.
  state.SetItemsProcessed(state.iterations() * objects);
  state.counters["ns_per_object"] = benchmark::Counter(
      static_cast<double>(objects), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BroadcastOverObjects)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tiptoe

BENCHMARK_MAIN();
