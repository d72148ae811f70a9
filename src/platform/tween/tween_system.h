#pragma once
// Runs every tween of the engine in the Animate phase: engine.System<TweenSystem>().
//
// Tweens live in a flat array of plain records advanced in creation order, with their callbacks
// kept apart so the per-frame pass stays small. Tweens made while the pass runs (from a callback)
// wait in a pending list and join after it; killed and finished tweens are swept after it, so a
// callback may start, kill or destroy anything. A tween holds its target by handle and ends
// silently once Destroy is asked for the target: from then on no getter or callback of it runs
// (its value may still be written for the rest of that frame, while the target exists).
//
// Game code makes tweens through the builders in tweens.h; modules that tween their own values
// build on Tweens::Float / Tweens::Vector, or on Start here.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "platform/frame/engine_system.h"
#include "platform/math/types.h"
#include "platform/objects/handle.h"
#include "platform/objects/slot_table.h"
#include "platform/tween/ease.h"
#include "platform/tween/shake_path.h"
#include "platform/tween/tween_handle.h"

namespace tiptoe {

class Object;

// What a tween drives. Float and Vector go through the request's getter and setter; the others act
// on the target game object's transform.
enum class TweenKind : std::uint8_t {
  Float,          // to.x
  Vector,         // to
  Move,           // world position
  LocalMoveX,     // local position x (to.x)
  Rotate,         // world Euler degrees, each axis the short way round
  Scale,          // local scale
  ShakeRotation,  // local rotation about the start, by request.shake
};

struct TweenRequest {
  const Object* target = nullptr;  // must be alive; for transform kinds, a GameObject
  TweenKind kind = TweenKind::Float;
  Vector3 to{0, 0, 0};
  float duration = 0;                             // seconds; 0 or less finishes at the first update
  std::function<float()> getFloat;                // Float
  std::function<void(float)> setFloat;            // Float
  std::function<Vector3()> getVector;             // Vector
  std::function<void(const Vector3&)> setVector;  // Vector
  ShakeSettings shake;                            // ShakeRotation (its duration is ignored)
};

class TweenSystem : public EngineSystem {
 public:
  TweenSystem();

  // Adds a tween that starts at the next update (after its delay). An empty handle, and an
  // error line, when the target is missing or a Float/Vector request lacks its getter or setter.
  TweenHandle Start(TweenRequest request);
  // Kills every tween whose target is this object, or a component of it when it is a game
  // object. No callback runs. Returns how many were killed.
  int Kill(const Object* target);
  // Tweens made and not yet finished, killed or orphaned.
  std::size_t ActiveCount() const;
  // The generator behind shakes; the same seed gives the same shakes.
  void SetSeed(std::uint32_t seed) { random_.seed(seed); }

  SystemOrder Order() const override { return SystemOrder::Tweens; }
  void Animate(float scaledSeconds, float unscaledSeconds) override;

 private:
  friend class TweenHandle;

  // Kept to one cache line: the per-frame pass reads little else.
  struct State {
    HandleId target;
    float duration = 0;
    float inverseDuration = 0;  // 0 for a zero duration
    float delay = 0;
    float elapsed = 0;       // in the current loop
    std::int32_t loops = 1;  // negative: forever
    std::int32_t completedLoops = 0;
    Vector3 from{0, 0, 0}, to{0, 0, 0};
    TweenKind kind = TweenKind::Float;
    Ease ease = kDefaultEase;
    LoopType loopType = LoopType::Restart;
    UpdateMode update = UpdateMode::Normal;
    bool started = false;
    bool dead = false;  // finished, killed or orphaned: swept after the pass
  };
  struct Extras {
    HandleId owner;  // the target's game object
    SlotId id;       // the tween's own, in slots_
    std::function<float()> getFloat;
    std::function<Vector3()> getVector;
    std::function<void(const Vector3&)> setVector;
    std::function<void()> onStepComplete;
    std::function<void()> onComplete;
    ShakeSettings shake;
    std::vector<ShakePoint> shakePath;
    Quaternion shakeStart{1, 0, 0, 0};
  };
  using FloatSetter = std::function<void(float)>;
  // Tweens in three arrays kept in step: what the pass reads each frame, the setter a float
  // tween calls each frame, and the rest.
  struct Store {
    std::vector<State> states;
    std::vector<FloatSetter> setters;
    std::vector<Extras> extras;
    std::size_t size() const { return states.size(); }
    void Push(const State& state, FloatSetter&& setter, Extras&& extra);
    void Move(std::size_t from, std::size_t to);
    void Resize(std::size_t size);
  };
  // Where a handle's tween is stored now: sweeps and adoption move tweens about.
  struct Place {
    std::uint32_t index = 0;
    bool pending = false;
  };
  struct Found {
    State* state;
    Extras* extras;
  };

  static bool Backwards(const State& t) { return t.loopType == LoopType::Yoyo && (t.completedLoops & 1); }
  // How far through its current leg a tween is, 0…1, with a yoyo's backward legs mirrored.
  static float LegFraction(const State& t) {
    const float f = std::min(1.0f, t.elapsed * t.inverseDuration);
    return Backwards(t) ? 1 - f : f;
  }
  // The tween a handle names, if it is still stored (dead ones included until the sweep).
  Found Find(const TweenHandle& handle);
  void Advance(std::size_t index, Object& target, float seconds);
  void Begin(State& t, Extras& x, Object& target);
  void FinishLoops(std::size_t index, Object& target);
  // Shows the value at `fraction` (0…1) of the current leg's time, before the ease.
  void Apply(std::size_t index, Object& target, float fraction);
  void ApplyToTransform(const State& t, Extras& x, Object& target, float eased);
  void MarkDead(State& t);
  void Sweep();
  void AdoptPending();

  Store active_;
  Store pending_;  // made during the pass; joins active_ after it
  SlotTable<Place> slots_;
  std::size_t dead_ = 0;  // dead entries waiting for the sweep
  // Handles hold it weakly: once this system (its engine) is gone they read as naming nothing.
  std::shared_ptr<TweenSystem* const> self_;
  std::mt19937 random_;
  bool updating_ = false;
};

}  // namespace tiptoe
