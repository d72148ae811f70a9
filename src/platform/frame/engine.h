#pragma once
// The main loop. One frame, in order:
//   1. BeginFrame: input and front-end state
//   2. FixedSteps: scaled time accumulates; each 0.02 s runs FixedUpdate, physics and triggers
//   3. Components: Start for those that became live, then Update
//   4. Sequences resume, then delayed and repeating calls fire
//   5. Animate: tweens, navigation agents, animations; then LateUpdate
//   6. EndOfFrame: deferred destroys, then a requested scene switch
// Tests and headless runs drive it with explicit frame times: Step(1.0 / 60), RunFor(seconds).

#include <filesystem>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/frame/engine_system.h"
#include "platform/frame/scene_manager.h"
#include "platform/frame/time.h"
#include "platform/objects/world.h"
#include "platform/sequences/scheduler.h"

namespace tiptoe {

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine that is running; exactly one exists while the game runs.
  static Engine& Current();
  static bool Exists();
  // Counts engines made in this process: state kept in statics across runs (tests make one engine
  // each) compares run ids to tell a new run from the old one.
  std::uint64_t RunId() const { return runId_; }

  // One frame of `seconds` real time (clamped to 0…Time::maximumDeltaTime).
  void Step(double seconds);
  void RunFor(double seconds, double frameSeconds = 1.0 / 60.0);
  void RunFrames(int frames, double frameSeconds = 1.0 / 60.0);

  World& world() { return world_; }
  Scheduler& scheduler() { return scheduler_; }
  SceneManager& scenes() { return scenes_; }
  TimeState& time() { return time_; }
  FrameClock Clock() const { return {time_.time, time_.unscaledTime, time_.frameCount}; }

  // The system of type S, created on first use.
  template <class S>
  S& System();
  void AddSystem(std::unique_ptr<EngineSystem> system);

  // The game's content folder (scenes, templates, sounds, data); empty when the run has none.
  const std::filesystem::path& contentDirectory() const { return contentDirectory_; }
  void SetContentDirectory(std::filesystem::path dir) { contentDirectory_ = std::move(dir); }

  void RequestQuit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }

 private:
  template <class F>
  void ForEachSystem(F&& f);
  void MergeAddedSystems();
  void BeginFrame(double seconds);
  void RunFixedSteps();
  void RunComponents();
  void RunSequences();
  void Animate();
  void EndOfFrame();

  TimeState time_;
  Scheduler scheduler_;
  World world_{scheduler_};
  SceneManager scenes_{world_};
  std::unordered_map<std::type_index, EngineSystem*> systemsByType_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;  // in priority order
  // Systems made while a phase walks systems_ (a click creating audio): they join between phases.
  std::vector<std::unique_ptr<EngineSystem>> addedSystems_;
  bool walkingSystems_ = false;
  std::uint64_t runId_;
  std::filesystem::path contentDirectory_;
  double fixedAccumulator_ = 0;
  bool quitRequested_ = false;
};

template <class S>
S& Engine::System() {
  auto it = systemsByType_.find(typeid(S));
  if (it != systemsByType_.end()) return static_cast<S&>(*it->second);
  auto system = std::make_unique<S>();
  S& ref = *system;
  AddSystem(std::move(system));
  return ref;
}

}  // namespace tiptoe
