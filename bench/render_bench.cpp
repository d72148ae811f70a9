// Whole frames of the desktop front end at 1280×720: events, an engine step, the draw and the
// present, finished on the GPU before the clock stops. Four scenes: the game's own house (the
// gameplay scene in level 1, the player in the hall looking down the corridor), the main menu
// under its name panel (the UI's own cost), a house of boxes
// (about 300 boxes in rooms, lamps, furniture, a HUD) and a reference of 2,000 instanced cubes;
// each reports the median and 95th percentile of 600 frames, and the run ends with the
// houses-to-cubes ratios, the same ratios of the CPU time all threads spent per frame (steadier
// than the wall clock on a shared machine) and the peak memory. It then runs itself again on two
// cores (as on a two-core machine) and prints the same ratios for them.
// It opens a real window, so on a machine without a screen run it under a virtual one
// (from the repository's root, on one line):
//   LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy
//   xvfb-run -a -s "-screen 0 1280x720x24" build/release/bench/bench_render_bench
// With TIPTOE_BENCH_SHOTS=folder it also saves each scene's picture there.

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/game_content.h"
#include "core/game_manager.h"
#include "core/game_types.h"
#include "core/scene_names.h"
#include "desktop/window/desktop_session.h"
#include "platform/frame/engine.h"
#include "platform/log/debug_log.h"
#include "platform/objects/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/storage/prefs.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/ui_manager.h"

namespace tiptoe {
namespace {

constexpr int kFrames = 600;
std::map<std::string, double> g_medians, g_p95, g_cpu;
constexpr const char* kTwoCoresVariable = "TIPTOE_BENCH_TWO_CORES";

// Runs this benchmark again pinned to the first two cores the process may use, as on a two-core
// machine (the front end sizes Mesa's software renderer by the cores the process may use); its
// report follows this one's. Returns its exit status.
int RunOnTwoCores(char** argv) {
  cpu_set_t allowed;
  if (sched_getaffinity(0, sizeof allowed, &allowed) != 0 || CPU_COUNT(&allowed) < 2) return 0;
  const pid_t child = fork();
  if (child < 0) return 1;
  if (child == 0) {
    cpu_set_t two;
    CPU_ZERO(&two);
    for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < 2; ++cpu)
      if (CPU_ISSET(cpu, &allowed)) CPU_SET(cpu, &two), ++taken;
    sched_setaffinity(0, sizeof two, &two);
    setenv(kTwoCoresVariable, "1", 1);
    execv("/proc/self/exe", argv);
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

// The CPU time of every thread of the process so far: the renderer's own threads included, and
// unlike the wall clock little changed by other programs sharing the machine.
double ProcessCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

MeshRenderer* Shape(PrimitiveMesh mesh, Vector3 at, Vector3 size, Color colour) {
  GameObject* o = GameObject::Create("Shape");
  o->transform().SetPosition(at);
  o->transform().SetLocalScale(size);
  auto* r = o->AddComponent<MeshRenderer>();
  r->mesh = mesh;
  r->color = colour;
  return r;
}

void PlaceCamera(Vector3 at, Vector3 euler) {
  GameObject* eye = GameObject::Create("Eye");
  eye->SetTag("MainCamera");
  eye->transform().SetPosition(at);
  eye->transform().SetEulerAngles(euler);
  eye->AddComponent<Camera>()->farClipPlane = 200;
}

void Hud() {
  GameObject* canvas = GameObject::Create("HUD");
  canvas->AddComponent<Canvas>();
  for (int i = 0; i < 6; ++i) {
    GameObject* o = GameObject::Create("Item");
    o->transform().SetParent(&canvas->transform(), false);
    auto* rect = o->AddComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = {0, 1};
    rect->anchoredPosition = {120.0f + 170 * static_cast<float>(i), -90};
    rect->sizeDelta = {150, 150};
    auto* image = o->AddComponent<Image>();
    image->sprite = i % 2 ? "ItemFrame" : "Panel";
    image->color = {0.1f, 0.1f, 0.14f, 0.8f};
    GameObject* label = GameObject::Create("Label");
    label->transform().SetParent(&o->transform(), false);
    auto* text = label->AddComponent<Text>();
    text->text = "Item " + std::to_string(i + 1);
    text->fontSize = 28;
    text->alignment = TextAnchor::LowerCenter;
  }
}

// Two floors of four rooms, about 300 boxes: walls in segments, floors, furniture, and lamps.
void BuildHouse() {
  const Color wall{0.55f, 0.5f, 0.45f, 1}, wood{0.45f, 0.3f, 0.2f, 1}, cloth{0.3f, 0.35f, 0.5f, 1};
  int boxes = 0;
  for (int storey = 0; storey < 2; ++storey) {
    const float y = static_cast<float>(storey) * 3;
    for (int room = 0; room < 4; ++room) {
      const Vector3 c{static_cast<float>(room % 2) * 8 - 4, y, static_cast<float>(room / 2) * 8 - 4};
      Shape(PrimitiveMesh::Box, c + Vector3{0, -0.05f, 0}, {8, 0.1f, 8}, wood), ++boxes;
      for (int side = 0; side < 4; ++side)
        for (int segment = 0; segment < 5; ++segment) {
          const float along = -3.2f + 1.6f * static_cast<float>(segment);
          const bool alongX = side < 2;
          const float edge = (side % 2 ? 4.0f : -4.0f);
          const Vector3 at = c + (alongX ? Vector3{along, 1.5f, edge} : Vector3{edge, 1.5f, along});
          Shape(PrimitiveMesh::Box, at, alongX ? Vector3{1.6f, 3, 0.15f} : Vector3{0.15f, 3, 1.6f}, wall), ++boxes;
        }
      for (int f = 0; f < 12; ++f) {
        const float fx = static_cast<float>(f % 4) * 1.6f - 2.4f, fz = static_cast<float>(f / 4) * 2 - 2;
        Shape(PrimitiveMesh::Box, c + Vector3{fx, 0.4f, fz}, {0.9f, 0.8f, 0.6f}, f % 3 ? wood : cloth), ++boxes;
      }
      Shape(PrimitiveMesh::Cylinder, c + Vector3{2.5f, 0.5f, 2.5f}, {0.5f, 1, 0.5f}, cloth);
      Shape(PrimitiveMesh::Sphere, c + Vector3{0, 2.7f, 0}, {0.3f, 0.3f, 0.3f}, {1, 0.9f, 0.7f, 1})->emissive = {1, 0.9f, 0.6f, 1};
      auto* lamp = GameObject::Create("Lamp");
      lamp->transform().SetPosition(c + Vector3{0, 2.5f, 0});
      auto* light = lamp->AddComponent<Light>();
      light->color = {1, 0.85f, 0.6f, 1};
      light->range = 7;
    }
  }
  for (; boxes < 300; ++boxes) Shape(PrimitiveMesh::Box, {static_cast<float>(boxes % 10) - 5, 0.15f, 9}, {0.3f, 0.3f, 0.3f}, wood);
  auto* moon = GameObject::Create("Moon");
  moon->transform().SetEulerAngles({40, 30, 0});
  auto* light = moon->AddComponent<Light>();
  light->type = LightType::Directional;
  light->color = {0.5f, 0.6f, 0.9f, 1};
  light->intensity = 0.4f;
  PlaceCamera({-6.5f, 1.6f, -6.5f}, {8, 45, 0});
  Hud();
}

void BuildCubes() {
  for (int i = 0; i < 2000; ++i) {
    const float x = static_cast<float>(i % 20) - 10, y = static_cast<float>((i / 20) % 10), z = static_cast<float>(i / 200) * 2 + 8;
    Shape(PrimitiveMesh::Box, {x * 1.5f, y * 1.5f, z * 1.5f}, {1, 1, 1}, {0.2f + 0.04f * static_cast<float>(i % 20), 0.5f, 0.6f, 1});
  }
  auto* moon = GameObject::Create("Moon");
  moon->transform().SetEulerAngles({30, 20, 0});
  moon->AddComponent<Light>()->type = LightType::Directional;
  PlaceCamera({0, 7, -12}, {10, 0, 0});
}

// The gameplay scene as a player sees it once level 1 has begun.
void BuildGamePlay(Engine& engine) {
  InstallGameContent(engine, TIPTOE_CONTENT_DIR);
  engine.scenes().LoadScene(SceneNames::MainMenu);
  engine.Step(1.0 / 60);
  if (GameManager::Instance) GameManager::Instance->SelectedLevel = 1;
  engine.scenes().LoadScene(SceneNames::GamePlay);
  for (int i = 0; i < 5 && engine.scenes().ActiveSceneName() != SceneNames::GamePlay; ++i) engine.Step(1.0 / 60);
  engine.RunFor(0.5, 1.0 / 60);
  if (UIManager::Instance) UIManager::Instance->ObjectPannelOKBtnClick();
  engine.RunFor(9, 1.0 / 60);
}

// The main menu as a first start shows it: the name panel over the dimmed menu, nearly all of it
// translucent UI.
void BuildMainMenu(Engine& engine) {
  InstallGameContent(engine, TIPTOE_CONTENT_DIR);
  engine.scenes().LoadScene(SceneNames::MainMenu);
  engine.RunFor(1, 1.0 / 60);
}

void RunFrames(benchmark::State& state, const std::string& name, const std::function<void(Engine&)>& build) {
  LogCapture quiet;
  Engine engine;
  build(engine);
  if (RenderSettings::skybox().shader.empty()) RenderSettings::skybox().shader = "Skybox/Procedural";
  DesktopOptions options;
  options.vsync = false;
  const auto opened = DesktopSession::Open(engine, options);
  if (!opened) {
    state.SkipWithError(("no window: " + opened.error()).c_str());
    return;
  }
  DesktopSession* session = opened->get();
  for (int i = 0; i < 10; ++i) session->Frame(1.0 / 60);  // warm the caches and the glyph atlas
  std::vector<double> frames;
  frames.reserve(kFrames);
  const double cpuBefore = ProcessCpuSeconds();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    session->Frame(1.0 / 60);
    glFinish();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(took.count());
    frames.push_back(took.count() * 1000);
  }
  const double cpuPerFrame = (ProcessCpuSeconds() - cpuBefore) * 1000 / static_cast<double>(frames.size());
  if (const char* folder = std::getenv("TIPTOE_BENCH_SHOTS")) {
    session->CaptureNextFrame();
    session->Frame(1.0 / 60);
    const std::filesystem::path file = std::filesystem::path(folder) / (name + ".png");
    if (Status saved = WritePng(*session->TakeCapture(), file); !saved)
      std::fprintf(stderr, "render_bench: %s not kept: %s\n", file.c_str(), saved.error().c_str());
  }
  std::sort(frames.begin(), frames.end());
  const double median = frames[frames.size() / 2];
  state.counters["median_ms"] = median;
  state.counters["p95_ms"] = frames[frames.size() * 95 / 100];
  state.counters["cpu_ms"] = cpuPerFrame;
  g_cpu[name] = cpuPerFrame;
  state.counters["draw_calls"] = session->lastFrame().drawCalls;
  state.counters["meshes"] = session->lastFrame().meshes;
  g_medians[name] = median;
  g_p95[name] = frames[frames.size() * 95 / 100];
}

void BM_GamePlayFrame(benchmark::State& state) { RunFrames(state, "gameplay", BuildGamePlay); }
void BM_MainMenuFrame(benchmark::State& state) { RunFrames(state, "menu", BuildMainMenu); }
void BM_HouseFrame(benchmark::State& state) { RunFrames(state, "house", [](Engine&) { BuildHouse(); }); }
void BM_ReferenceCubesFrame(benchmark::State& state) { RunFrames(state, "cubes", [](Engine&) { BuildCubes(); }); }

BENCHMARK(BM_GamePlayFrame)->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MainMenuFrame)->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HouseFrame)->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceCubesFrame)->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tiptoe

int main(int argc, char** argv) {
  tiptoe::RegisterGameTypes();
  std::vector<char*> original(argv, argv + argc + 1);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  const bool twoCores = std::getenv(tiptoe::kTwoCoresVariable) != nullptr;
  const char* cores = twoCores ? "on two cores" : "on all cores";
  const auto& m = tiptoe::g_medians;
  for (const char* house : {"gameplay", "house"})
    if (m.count(house) && m.count("cubes"))
      std::printf("%s %s / 2,000 cubes median frame time: %.2f ms / %.2f ms = %.2f (p95 %.2f ms)\n", cores, house, m.at(house),
                  m.at("cubes"), m.at(house) / m.at("cubes"), tiptoe::g_p95.at(house));
  const auto& cpu = tiptoe::g_cpu;
  for (const char* house : {"gameplay", "house"})
    if (cpu.count(house) && cpu.count("cubes"))
      std::printf("%s %s / 2,000 cubes CPU time per frame (all threads): %.2f ms / %.2f ms = %.2f\n", cores, house, cpu.at(house),
                  cpu.at("cubes"), cpu.at(house) / cpu.at("cubes"));
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("%s: peak memory with a window: %.1f MB\n", cores, static_cast<double>(usage.ru_maxrss) / 1024.0);
  std::fflush(stdout);
  return twoCores ? 0 : tiptoe::RunOnTwoCores(original.data());
}
