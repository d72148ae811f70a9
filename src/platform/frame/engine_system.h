#pragma once
// A runtime service with a part in the frame: physics steps, tweens, navigation agents,
// animations, input. The engine runs each phase over its systems in their order (SystemOrder),
// and finds them by type in constant time.

#include <atomic>
#include <cstddef>

namespace tiptoe {

// The order in which systems run within each phase of the frame, one place for all of them.
enum class SystemOrder : int {
  Services,    // answers from outside services, before input reads the frame
  Input,       // the frame's input edges
  UiEvents,    // pointer presses on UI, from this frame's input
  Physics,     // fixed step: the simulation, then trigger callbacks
  Navigation,  // fixed step: agents move over the mesh, after physics
  Tweens,      // animate: tweens
  Animation,   // animate: animators and legacy clips, after tweens
  Audio,       // animate: the mixer advances by unscaled time
  State,       // systems that only keep per-run state (screen size, render settings)
  Game,        // systems the game adds, after the runtime's own
};

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual SystemOrder Order() const { return SystemOrder::Game; }
  // Phase 1: before anything else of the frame (input edges, front-end state).
  virtual void BeginFrame() {}
  // Phase 2: each fixed step, after the components' FixedUpdate (physics, then triggers, then
  // navigation agents).
  virtual void FixedStep(float seconds) { (void)seconds; }
  // Phase 5: after sequences and delayed calls (tweens, animations, the mixer).
  virtual void Animate(float scaledSeconds, float unscaledSeconds) {
    (void)scaledSeconds;
    (void)unscaledSeconds;
  }
  // After the scene has switched, if it did (caches keyed by scene, navmesh bakes).
  virtual void SceneChanged() {}
};

namespace detail {
std::size_t NextSystemIndex();
}  // namespace detail

// A small number per system type, the same in every engine of the process: its slot in an
// engine's table of systems.
template <class S>
std::size_t SystemIndex() {
  static const std::size_t index = detail::NextSystemIndex();
  return index;
}

}  // namespace tiptoe
