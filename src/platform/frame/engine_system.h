#pragma once
// A runtime service with a part in the frame: physics steps, tweens, navigation agents,
// animations, input. The engine runs each phase over its systems in priority order.

namespace tiptoe {

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  // Lower runs first within a phase.
  virtual int Priority() const { return 0; }
  // Phase 1: before anything else of the frame (input edges, front-end state).
  virtual void BeginFrame() {}
  // Phase 2: each fixed step, after the components' FixedUpdate (physics, then triggers).
  virtual void FixedStep(float seconds) { (void)seconds; }
  // Phase 5: after sequences and delayed calls (tweens, agents, animations).
  virtual void Animate(float scaledSeconds, float unscaledSeconds) {
    (void)scaledSeconds;
    (void)unscaledSeconds;
  }
  // After the scene has switched, if it did (caches keyed by scene, navmesh bakes).
  virtual void SceneChanged() {}
};

}  // namespace tiptoe
