#include "platform/frame/engine.h"
#include "platform/log/check.h"

#include <algorithm>

namespace tiptoe {
namespace {

Engine* g_engine = nullptr;
std::uint64_t g_runs = 0;

}  // namespace

Engine::Engine() : runId_(++g_runs) {
  TIPTOE_VERIFY(!g_engine, "one engine at a time");
  g_engine = this;
}

Engine::~Engine() {
  // Objects go first (their destroy hooks may still use systems), then the systems.
  world_.Clear();
  systems_.clear();
  addedSystems_.clear();
  g_engine = nullptr;
}

Engine& Engine::Current() {
  TIPTOE_VERIFY(g_engine, "no engine is running");
  return *g_engine;
}

bool Engine::Exists() { return g_engine != nullptr; }

void Engine::AddSystem(std::unique_ptr<EngineSystem> system) {
  EngineSystem& ref = *system;
  systemsByType_[typeid(ref)] = &ref;
  addedSystems_.push_back(std::move(system));
  if (!walkingSystems_) MergeAddedSystems();
}

void Engine::MergeAddedSystems() {
  for (auto& system : addedSystems_) {
    auto at = std::upper_bound(systems_.begin(), systems_.end(), system->Priority(),
                               [](int priority, const auto& s) { return priority < s->Priority(); });
    systems_.insert(at, std::move(system));
  }
  addedSystems_.clear();
}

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
  const int frames = static_cast<int>(seconds / frameSeconds + 0.5);
  RunFrames(frames, frameSeconds);
}

void Engine::RunFrames(int frames, double frameSeconds) {
  for (int i = 0; i < frames && !quitRequested_; ++i) Step(frameSeconds);
}

void Engine::BeginFrame(double seconds) {
  const double real = std::clamp(seconds, 0.0, static_cast<double>(Time::maximumDeltaTime));
  time_.unscaledDeltaTime = static_cast<float>(real);
  time_.deltaTime = static_cast<float>(real * time_.timeScale);
  time_.unscaledTime += real;
  time_.time += real * time_.timeScale;
  ++time_.frameCount;
  ForEachSystem([](EngineSystem& s) { s.BeginFrame(); });
}

void Engine::RunFixedSteps() {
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
  world_.FlushDestroyed();
  if (scenes_.EndOfFrame()) {
    world_.FlushDestroyed();  // destroys asked for by the new scene's Awake (a duplicate manager)
    ForEachSystem([](EngineSystem& s) { s.SceneChanged(); });
  }
  scheduler_.Compact();
}

}  // namespace tiptoe
