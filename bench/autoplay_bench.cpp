// How much faster than real time a level runs headless on one core: each level from its first
// frame of play, a minute of game time at 1/60 s per iteration, the bot standing still. Reports
// the ratio of game time to wall time ("x_real_time"; the goal is at least 160).
// Then the bot's winning run of each level, its timing of the walks past the rounds included:
// wall time per run and the game time it took ("game_seconds").

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>

#include "core/game_types.h"
#include "testing/autoplay.h"
#include "testing/game_run.h"
#include "testing/level_entry.h"

namespace tiptoe {
namespace {

constexpr int kFramesPerMinute = 3600;

void MinuteOfALevel(benchmark::State& state) {
  RegisterGameTypes();
  const int level = static_cast<int>(state.range(0));
  TemporaryDirectory data;
  auto started = GameRun::Start(LevelRunSetup(level), data.path());
  if (!started.ok()) {
    state.SkipWithError(started.error().c_str());
    return;
  }
  GameRun& run = **started;
  if (std::string failed = OpenLevel(run, level); !failed.empty()) {
    state.SkipWithError(failed.c_str());
    return;
  }
  if (std::string failed = ConfirmObjective(run); !failed.empty()) {
    state.SkipWithError(failed.c_str());
    return;
  }
  double wall = 0;
  for (auto _ : state) {
    const auto begun = std::chrono::steady_clock::now();
    for (int frame = 0; frame < kFramesPerMinute; ++frame) run.Frame();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - begun;
    wall += took.count();
    state.SetIterationTime(took.count());
  }
  const double ratio = 60.0 * static_cast<double>(state.iterations()) / wall;
  state.counters["x_real_time"] = ratio;
  std::printf("level %2lld: %.0fx faster than real time\n", static_cast<long long>(level), ratio);
}
BENCHMARK(MinuteOfALevel)->DenseRange(1, kLevelCount)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

void WinningRun(benchmark::State& state) {
  RegisterGameTypes();
  const int level = static_cast<int>(state.range(0));
  for (auto _ : state) {
    const AutoplayReport report = Autoplay(level, AutoplayOutcome::Win);
    if (!report.reached) {
      state.SkipWithError(ReportLine(report).c_str());
      return;
    }
    state.counters["game_seconds"] = report.gameSeconds;
  }
}
BENCHMARK(WinningRun)->DenseRange(1, kLevelCount)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace tiptoe

BENCHMARK_MAIN();
