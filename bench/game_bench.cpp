// The gameplay scene's budgets, headless: loading it cold (parse, build, navmesh bake) and with
// the navmesh cached, and the cost of one frame of each level in play. The run ends with the
// process's peak memory. Budgets: cold ≤ 150 ms, cached ≤ 50 ms, a frame ≤ 0.1 ms mean,
// peak ≤ 60 MB.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "core/game_content.h"
#include "core/game_manager.h"
#include "core/game_types.h"
#include "core/scene_names.h"
#include "platform/frame/engine.h"
#include "platform/log/debug_log.h"
#include "platform/navigation/navigation_system.h"
#include "platform/objects/game_object.h"
#include "platform/storage/prefs.h"
#include "ui/ui_manager.h"

namespace tiptoe {
namespace {

const std::filesystem::path kCache = std::filesystem::temp_directory_path() / "tiptoe-game-bench-navmesh";

// Loads the gameplay scene on `level` (a game manager from the main menu picks it) and returns
// once it is the active scene.
void LoadGamePlay(Engine& engine, int level) {
  engine.scenes().LoadScene(SceneNames::MainMenu);
  engine.Step(1.0 / 60);
  if (GameManager::Instance) GameManager::Instance->SelectedLevel = level;
  engine.scenes().LoadScene(SceneNames::GamePlay);
  for (int i = 0; i < 5 && engine.scenes().ActiveSceneName() != SceneNames::GamePlay; ++i) engine.Step(1.0 / 60);
}

void BM_GamePlayLoad(benchmark::State& state) {
  const bool cached = state.range(0) != 0;
  LogCapture quiet;
  std::error_code ignored;
  std::filesystem::remove_all(kCache, ignored);
  for (auto _ : state) {
    state.PauseTiming();
    Engine engine{EngineSetup{.navMeshCache = cached ? kCache : std::filesystem::path()}};
    InstallGameContent(engine, TIPTOE_CONTENT_DIR);
    engine.scenes().LoadScene(SceneNames::MainMenu);
    engine.Step(1.0 / 60);
    if (cached && !std::filesystem::exists(kCache)) {  // the first cached run fills the cache
      engine.scenes().LoadScene(SceneNames::GamePlay);
      engine.Step(1.0 / 60);
      engine.scenes().LoadScene(SceneNames::MainMenu);
      engine.Step(1.0 / 60);
    }
    state.ResumeTiming();
    engine.scenes().LoadScene(SceneNames::GamePlay);
    engine.Step(1.0 / 60);
    if (engine.scenes().ActiveSceneName() != SceneNames::GamePlay) {
      state.SkipWithError("the gameplay scene did not load");
      break;
    }
    if (cached != engine.System<NavigationSystem>().lastBakeFromCache()) {
      state.SkipWithError("the navmesh came from the wrong place");
      break;
    }
  }
  state.SetLabel(cached ? "navmesh cached" : "cold");
}

void BM_LevelFrame(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  LogCapture quiet;
  Engine engine;
  InstallGameContent(engine, TIPTOE_CONTENT_DIR);
  LoadGamePlay(engine, level);
  engine.RunFor(0.5, 1.0 / 60);
  if (UIManager::Instance) UIManager::Instance->ObjectPannelOKBtnClick();
  engine.RunFor(10, 1.0 / 60);  // past the cut-scene: the player walks, the enemies patrol
  for (auto _ : state) engine.Step(1.0 / 60);
  state.SetLabel("level " + std::to_string(level));
}

BENCHMARK(BM_GamePlayLoad)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_LevelFrame)->DenseRange(1, 10)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tiptoe

int main(int argc, char** argv) {
  tiptoe::RegisterGameTypes();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("peak memory (headless): %.1f MB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
  return 0;
}
