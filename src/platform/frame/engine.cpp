/*
 * Advances the game one frame at a time: Step runs its phases in a fixed order, each passing
 * through the world, the scheduler, the scenes or the systems. A system is owned in a list sorted
 * by its Order, which the phases walk, and is also reachable through a table indexed by type,
 * which lookups use. A system added during a walk can be looked up at once but enters the sorted
 * list only when that walk ends. Set-up mistakes, such as a duplicate or absent system, log a line
 * and abort.
 */
#include "platform/frame/engine.h"

#include <cxxabi.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>

#include "platform/animation/animation_system.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/headless_mixer.h"
#include "platform/input/input_system.h"
#include "platform/log/check.h"
#include "platform/navigation/navigation_system.h"
#include "platform/physics/layers.h"
#include "platform/physics/physics_world.h"
#include "platform/render/render_settings.h"
#include "platform/services/service_dispatch.h"
#include "platform/storage/prefs.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/event_system.h"
#include "platform/ui/screen.h"

namespace tiptoe {
namespace {

Engine* g_engine = nullptr;

// The demangler allocates its result with malloc, so the text is copied before the free. If
// demangling fails, the mangled name is used.
std::string Demangled(const std::type_info& type) {
  int status = 0;
  char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string text = status == 0 && name ? name : type.name();
  std::free(name);
  return text;
}

}  // namespace

std::size_t detail::NextSystemIndex() {
  static std::atomic<std::size_t> next{0};
  return next++;
}

Engine::Engine(EngineSetup setup) : contentDirectory_(std::move(setup.contentDirectory)) {
  TIPTOE_VERIFY(!g_engine, "one engine at a time");
  // Set before the systems are made, so their constructors can already call Current().
  g_engine = this;
  AddRuntimeSystems(setup);
}

Engine::~Engine() {
  // Objects go first (their destroy hooks may still use systems), then the systems.
  world_.Clear();
  // g_engine is still set here, so Current() works while the systems are being destroyed.
  systems_.clear();
  addedSystems_.clear();
  g_engine = nullptr;
}

// The order of these calls decides only what exists when each system is constructed; the order
// within a frame comes from Order().
void Engine::AddRuntimeSystems(EngineSetup& setup) {
  // Per-run state first: the others may read it as they are made.
  Add<ScreenState>();
  Add<RenderSettingsState>();
  Add<LayerNames>();
  Add<PrefsStore>(std::move(setup.preferences));
  Add<ServiceDispatch>();
  Add<InputSystem>();
  Add<EventSystem>();
  Add<PhysicsWorld>(setup.physics);
  Add<NavigationSystem>(setup.navigation, std::move(setup.navMeshCache));
  Add<TweenSystem>();
  Add<AnimationSystem>();
  Add<AudioSystem>(setup.mixer ? std::move(setup.mixer) : std::make_unique<HeadlessMixer>());
}

Engine& Engine::Current() {
  TIPTOE_VERIFY(g_engine, "no engine is running");
  return *g_engine;
}

bool Engine::Exists() { return g_engine != nullptr; }

void Engine::Insert(std::unique_ptr<EngineSystem> system, std::size_t index, const std::type_info& type) {
  if (index < byIndex_.size() && byIndex_[index]) {
    Debug::LogError("Engine: a " + Demangled(type) + " was added twice; a run has one of each system");
    std::abort();
  }
  // Indices are numbered per process, not per engine, so a new one may lie well past the end;
  // skipped slots stay null and read as absent.
  if (index >= byIndex_.size()) byIndex_.resize(index + 1, nullptr);
  byIndex_[index] = system.get();
  addedSystems_.push_back(std::move(system));
  if (!walkingSystems_) MergeAddedSystems();
}

void Engine::MissingSystem(const std::type_info& type) {
  Debug::LogError("Engine: there is no " + Demangled(type) +
                  "; the front end or the game's set-up adds it with Engine::Add before it is used");
  std::abort();
}

void Engine::MergeAddedSystems() {
  for (auto& system : addedSystems_) {
    // upper_bound places a system after those of equal order, so ties run in the order they were
    // added.
    auto at = std::upper_bound(systems_.begin(), systems_.end(), system->Order(),
                               [](SystemOrder order, const auto& s) { return order < s->Order(); });
    systems_.insert(at, std::move(system));
  }
  addedSystems_.clear();
}

// Walks must not nest: an inner one would clear the flag and merge into the vector the outer loop
// is still iterating.
template <class F>
void Engine::ForEachSystem(F&& f) {
  walkingSystems_ = true;
  for (auto& s : systems_) f(*s);
  walkingSystems_ = false;
  MergeAddedSystems();
}

void Engine::Step(double seconds) {
  BeginFrame(seconds);
  RunFixedSteps();
  RunComponents();
  RunSequences();
  Animate();
  EndOfFrame();
}

void Engine::RunFor(double seconds, double frameSeconds) {
  // Rounds to the nearest whole frame: 0.04 s at 1/60 is 2.4 frames, so 2 run.
  const int frames = static_cast<int>(seconds / frameSeconds + 0.5);
  RunFrames(frames, frameSeconds);
}

void Engine::RunFrames(int frames, double frameSeconds) {
  for (int i = 0; i < frames && !quitRequested_; ++i) Step(frameSeconds);
}

void Engine::BeginFrame(double seconds) {
  // With a time scale of 0.3, a 0.5 s stall is cut to about 0.333 s real and 0.1 s scaled.
  const double real = std::clamp(seconds, 0.0, static_cast<double>(Time::maximumDeltaTime));
  time_.unscaledDeltaTime = static_cast<float>(real);
  time_.deltaTime = static_cast<float>(real * time_.timeScale);
  time_.unscaledTime += real;
  time_.time += real * time_.timeScale;
  ++time_.frameCount;
  ForEachSystem([](EngineSystem& s) { s.BeginFrame(); });
}

void Engine::RunFixedSteps() {
  // The remainder carries over: at 1/60 s the first frame runs no step, the second reaches 0.0333,
  // runs one and keeps 0.0133. A time scale of 0 adds nothing.
  fixedAccumulator_ += time_.deltaTime;
  constexpr double kStep = Time::fixedDeltaTime;
  // A hair of slack so that 0.02 accumulated from float frame times still counts as a step.
  while (fixedAccumulator_ + 1e-7 >= kStep) {
    fixedAccumulator_ -= kStep;
    time_.inFixedStep = true;
    world_.FixedUpdateAll();
    ForEachSystem([](EngineSystem& s) { s.FixedStep(Time::fixedDeltaTime); });
    time_.inFixedStep = false;
  }
}

void Engine::RunComponents() {
  world_.StartPending();
  world_.UpdateAll();
}

void Engine::RunSequences() { scheduler_.Run(Clock()); }

void Engine::Animate() {
  ForEachSystem([this](EngineSystem& s) { s.Animate(time_.deltaTime, time_.unscaledDeltaTime); });
  world_.LateUpdateAll();
}

void Engine::EndOfFrame() {
  // Flushed before the switch, so objects destroyed this frame are gone when a new scene takes
  // over.
  world_.FlushDestroyed();
  if (scenes_.EndOfFrame()) {
    world_.FlushDestroyed();  // destroys asked for by the new scene's Awake (a duplicate manager)
    ForEachSystem([](EngineSystem& s) { s.SceneChanged(); });
  }
  scheduler_.Compact();
}

}  // namespace tiptoe
