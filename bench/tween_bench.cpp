// The tween pass: float tweens (the kind UI fades and fills use) advanced once a frame, from 1k
// to 64k tweens, each on its own target object. Reports ns per tween per frame.

#include <vector>

#include <benchmark/benchmark.h>

#include "platform/frame/engine.h"
#include "platform/objects/game_object.h"
#include "platform/tween/tween_system.h"
#include "platform/tween/tweens.h"

namespace tiptoe {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

benchmark::Counter PerTween(std::int64_t tweens) {
  return benchmark::Counter(static_cast<double>(tweens),
                            benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Tweens that loop forever, so every frame of the run advances all of them.
std::vector<float> StartFloatTweens(std::int64_t count) {
  std::vector<float> values(static_cast<std::size_t>(count));
  for (std::int64_t i = 0; i < count; ++i) {
    float* v = &values[static_cast<std::size_t>(i)];
    Tweens::Float(
        GameObject::Create("T"), [v] { return *v; }, [v](float x) { *v = x; }, 1.0f,
        0.5f + static_cast<float>(i % 7) * 0.1f)
        .SetLoops(-1, LoopType::Yoyo);
  }
  return values;
}

void FloatTweensAdvanced(benchmark::State& state) {
  Engine engine;
  auto values = StartFloatTweens(state.range(0));
  TweenSystem& tweens = engine.System<TweenSystem>();
  tweens.Animate(kFrame, kFrame);
  for (auto _ : state) {
    tweens.Animate(kFrame, kFrame);
    benchmark::DoNotOptimize(values.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.counters["ns_per_tween"] = PerTween(state.range(0));
}
BENCHMARK(FloatTweensAdvanced)->Arg(1000)->Arg(4000)->Arg(16000)->Arg(64000)->Unit(benchmark::kMicrosecond);

// The same inside whole engine frames, to show what the rest of the frame adds.
void FramesWithFloatTweens(benchmark::State& state) {
  Engine engine;
  auto values = StartFloatTweens(state.range(0));
  engine.Step(kFrame);
  for (auto _ : state) engine.Step(kFrame);
  state.counters["ns_per_tween"] = PerTween(state.range(0));
}
BENCHMARK(FramesWithFloatTweens)->Arg(64000)->Unit(benchmark::kMicrosecond);

// Transform tweens pay for the transform write (and its version bump) on top.
void MoveTweensAdvanced(benchmark::State& state) {
  Engine engine;
  for (std::int64_t i = 0; i < state.range(0); ++i)
    Tweens::Move(GameObject::Create("M"), {1, 2, 3}, 0.7f).SetLoops(-1, LoopType::Yoyo);
  TweenSystem& tweens = engine.System<TweenSystem>();
  tweens.Animate(kFrame, kFrame);
  for (auto _ : state) tweens.Animate(kFrame, kFrame);
  state.counters["ns_per_tween"] = PerTween(state.range(0));
}
BENCHMARK(MoveTweensAdvanced)->Arg(64000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tiptoe

BENCHMARK_MAIN();
