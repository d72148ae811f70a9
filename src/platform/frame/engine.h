#pragma once
// The main loop, and the owner of everything that belongs to one run: the scenes, the clocks,
// the content folder and the systems. One frame, in order:
//   1. BeginFrame: service answers, input and front-end state
//   2. FixedSteps: scaled time accumulates; each 0.02 s runs FixedUpdate, then physics and
//      triggers, then navigation agents
//   3. Components: Start for those that became live, then Update
//   4. Sequences resume, then delayed and repeating calls fire
//   5. Animate: tweens, animations, the mixer; then LateUpdate
//   6. EndOfFrame: deferred destroys, then a requested scene switch
// Tests and headless runs drive it with explicit frame times: Step(1.0 / 60), RunFor(seconds).
//
// Systems: the engine makes the runtime's own when it is made (input, UI events, physics,
// navigation, tweens, animation, audio, the screen and render state, the layer names and the
// persistent store); the front end and the game
// add theirs with Add<S>(…), and everyone finds them with System<S>(), which only looks up.

#include <filesystem>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/audio/mixer.h"
#include "platform/frame/engine_system.h"
#include "platform/frame/scene_manager.h"
#include "platform/frame/time.h"
#include "platform/navigation/navigation_settings.h"
#include "platform/objects/world.h"
#include "platform/physics/physics_settings.h"
#include "platform/sequences/scheduler.h"
#include "platform/storage/key_value_store.h"

namespace tiptoe {

// What a run is made with; everything has a default that works headless.
struct EngineSetup {
  // Members start empty ({}), so a setup can name only what it gives: {.preferences = …}.
  std::unique_ptr<Mixer> mixer{};            // null: a headless mixer (AudioSystem::ReplaceMixer swaps it later)
  std::filesystem::path contentDirectory{};  // scenes, templates, sounds and data; empty: none
  std::unique_ptr<KeyValueStore> preferences{};  // already loaded; null: kept in memory only (Prefs)
  PhysicsSettings physics{};
  NavigationSettings navigation{};
  std::filesystem::path navMeshCache{};  // where baked navigation meshes are kept; empty: every load bakes
};

class Engine {
 public:
  explicit Engine(EngineSetup setup = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine that is running; exactly one exists while the game runs.
  static Engine& Current();
  static bool Exists();

  // One frame of `seconds` real time (clamped to 0…Time::maximumDeltaTime).
  void Step(double seconds);
  void RunFor(double seconds, double frameSeconds = 1.0 / 60.0);
  void RunFrames(int frames, double frameSeconds = 1.0 / 60.0);

  World& world() { return world_; }
  Scheduler& scheduler() { return scheduler_; }
  SceneManager& scenes() { return scenes_; }
  TimeState& time() { return time_; }
  FrameClock Clock() const { return {time_.time, time_.unscaledTime, time_.frameCount}; }

  // The game's content folder (scenes, templates, sounds, data); empty when the run has none.
  const std::filesystem::path& contentDirectory() const { return contentDirectory_; }
  void SetContentDirectory(std::filesystem::path dir) { contentDirectory_ = std::move(dir); }

  // Makes a system from `args` and adds it; it runs from the next phase on. Adding a type the
  // engine already has is a mistake of the set-up: it stops the program with a line saying so.
  template <class S, class... Args>
  S& Add(Args&&... args);
  // The system of type S. One that was never added stops the program with a line naming it.
  template <class S>
  S& System();
  // The system of type S, or nullptr when there is none.
  template <class S>
  S* Find();

  void RequestQuit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }

 private:
  void Insert(std::unique_ptr<EngineSystem> system, std::size_t index, const std::type_info& type);
  [[noreturn]] static void MissingSystem(const std::type_info& type);
  void AddRuntimeSystems(EngineSetup& setup);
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
  std::filesystem::path contentDirectory_;
  std::vector<EngineSystem*> byIndex_;                  // by SystemIndex<S>(); null where none
  std::vector<std::unique_ptr<EngineSystem>> systems_;  // in their order
  // Systems added while a phase walks systems_ (a click creating audio): they join between phases.
  std::vector<std::unique_ptr<EngineSystem>> addedSystems_;
  bool walkingSystems_ = false;
  double fixedAccumulator_ = 0;
  bool quitRequested_ = false;
};

template <class S, class... Args>
S& Engine::Add(Args&&... args) {
  auto system = std::make_unique<S>(std::forward<Args>(args)...);
  S& ref = *system;
  Insert(std::move(system), SystemIndex<S>(), typeid(S));
  return ref;
}

template <class S>
S* Engine::Find() {
  const std::size_t index = SystemIndex<S>();
  return index < byIndex_.size() ? static_cast<S*>(byIndex_[index]) : nullptr;
}

template <class S>
S& Engine::System() {
  if (S* found = Find<S>()) return *found;
  MissingSystem(typeid(S));
}

}  // namespace tiptoe
