/*
 * Owns the tweens and moves them forward once per Animate call. Start checks a request and appends
 * it to active_, or to pending_ while a pass is running; after the pass, Sweep compacts the dead
 * tweens away and AdoptPending moves the new ones in. The arrays of a Store run in parallel, so
 * one index names the same tween in each. slots_ maps a handle's id to that index and must be
 * updated whenever a tween moves. Until removal a dead tween is only flagged, and dead_ counts
 * those flags across both stores.
 */
#include "platform/log/check.h"
#include "platform/tween/tween_system.h"

#include <cmath>
#include <utility>

#include "platform/frame/engine.h"
#include "platform/log/debug_log.h"
#include "platform/objects/component_fault.h"
#include "platform/objects/game_object.h"
#include "platform/tween/internal/ease_curves.h"

namespace tiptoe {
namespace {

// A fixed seed makes the same sequence of shakes come out the same in each run.
constexpr std::uint32_t kDefaultSeed = 0x7e1a5u;

// The change from `from` to `to` degrees on one axis, taken the short way round: -180…180.
float ShortWay(float from, float to) {
  // From 350 to 10 the remainder is -340, which the last correction turns into +20.
  float delta = std::fmod(to - from, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  if (delta < -180.0f) delta += 360.0f;
  return delta;
}

bool Gone(const Object* target) { return target == nullptr || target->IsDestroying(); }

HandleId OwnerOf(const Object& target) {
  // A component's tween is owned by its game object, so Kill on the game object ends it as well.
  if (auto* component = dynamic_cast<const Component*>(&target); component && component->gameObject())
    return component->gameObject()->Handle();
  return target.Handle();
}

// The unchecked cast relies on Start having refused transform tweens whose target is not a
// GameObject.
Transform& TransformOf(Object& target) { return static_cast<GameObject&>(target).transform(); }

}  // namespace

void TweenSystem::Store::Push(const State& state, FloatSetter&& setter, Extras&& extra) {
  states.push_back(state);
  setters.push_back(std::move(setter));
  extras.push_back(std::move(extra));
}

void TweenSystem::Store::Move(std::size_t from, std::size_t to) {
  states[to] = states[from];
  setters[to] = std::move(setters[from]);
  extras[to] = std::move(extras[from]);
}

void TweenSystem::Store::Resize(std::size_t size) {
  states.resize(size);
  setters.resize(size);
  extras.resize(size);
}

// Handles hold self_ weakly, so they can tell when the system is gone instead of following a
// dangling pointer.
TweenSystem::TweenSystem() : self_(std::make_shared<TweenSystem* const>(this)), random_(kDefaultSeed) {}

TweenHandle TweenSystem::Start(TweenRequest request) {
  if (Gone(request.target)) {
    Debug::LogError("Tweens: a tween needs a live target object; none was made");
    return {};
  }
  const bool onTransform = request.kind != TweenKind::Float && request.kind != TweenKind::Vector;
  if (onTransform && dynamic_cast<const GameObject*>(request.target) == nullptr) {
    Debug::LogError("Tweens: a transform tween needs a game object as its target; none was made");
    return {};
  }
  if ((request.kind == TweenKind::Float && (!request.getFloat || !request.setFloat)) ||
      (request.kind == TweenKind::Vector && (!request.getVector || !request.setVector))) {
    Debug::LogError("Tweens: a value tween needs both a getter and a setter; none was made");
    return {};
  }

  State t;
  t.target = request.target->Handle();
  // A negative, infinite or NaN duration becomes 0, which makes the tween instant: it finishes on
  // its first step after any delay.
  t.duration = std::isfinite(request.duration) ? std::max(0.0f, request.duration) : 0.0f;
  t.inverseDuration = t.duration > 0 ? 1 / t.duration : 0.0f;
  t.to = request.to;
  t.kind = request.kind;
  if (request.kind == TweenKind::ShakeRotation) t.ease = Ease::Linear;  // the turns carry their own easing

  Extras x;
  x.owner = OwnerOf(*request.target);
  x.getFloat = std::move(request.getFloat);
  x.getVector = std::move(request.getVector);
  x.setVector = std::move(request.setVector);
  x.shake = request.shake;
  // The turn count is worked out from this field, so it must match the cleaned duration rather
  // than the requested one.
  x.shake.duration = t.duration;

  // Growing active_ during a pass could reallocate the arrays that Animate holds pointers into.
  Store& store = updating_ ? pending_ : active_;
  // The slot is filled before the push, while the store's size is still the index the tween is
  // about to take.
  x.id = slots_.Insert({static_cast<std::uint32_t>(store.size()), updating_});
  const TweenHandle handle(self_, x.id);
  store.Push(t, std::move(request.setFloat), std::move(x));
  return handle;
}

int TweenSystem::Kill(const Object* target) {
  if (target == nullptr) return 0;
  const HandleId id = target->Handle();
  int killed = 0;
  for (Store* store : {&active_, &pending_}) {
    for (std::size_t i = 0; i < store->size(); ++i) {
      State& t = store->states[i];
      // Tweens already flagged are skipped so that the returned count covers only those this call
      // ended.
      if (!t.dead && (t.target == id || store->extras[i].owner == id)) {
        MarkDead(t);
        ++killed;
      }
    }
  }
  return killed;
}

std::size_t TweenSystem::ActiveCount() const { return active_.size() + pending_.size() - dead_; }

void TweenSystem::Animate(float scaledSeconds, float unscaledSeconds) {
  updating_ = true;
  // Callbacks in the pass can only add to pending_, so these arrays stay put.
  State* const states = active_.states.data();
  FloatSetter* const setters = active_.setters.data();
  const std::size_t count = active_.size();
  for (std::size_t i = 0; i < count; ++i) {
    State& t = states[i];
    if (t.dead) continue;
    // Only the handle here: reading each target's destroy flag would cost a cache miss a tween.
    // A target being destroyed still exists until the end of the frame, so setting its value is
    // harmless; Advance, which runs getters and callbacks, checks the flag first.
    Object* target = HandleTable::Resolve(t.target);
    if (!target) {
      MarkDead(t);
      continue;
    }
    const float seconds = t.update == UpdateMode::Unscaled ? unscaledSeconds : scaledSeconds;
    try {
      const float elapsed = t.elapsed + seconds;
      // Landing exactly on the duration counts as a loop end and goes to Advance, as do delays and
      // first steps.
      if (t.started && t.delay <= 0 && elapsed < t.duration) {  // the usual frame: inside a loop
        t.elapsed = elapsed;
        if (t.kind == TweenKind::Float) {
          // The same formula as in Apply, written out here to spare the common float tween a call
          // and a second lookup.
          setters[i](t.from.x + (t.to.x - t.from.x) * EaseAt(t.ease, LegFraction(t)));
        } else {
          Apply(i, *target, LegFraction(t));
        }
        continue;
      }
      Advance(i, *target, seconds);
    } catch (...) {
      // A getter, setter or callback of game code threw: this tween ends, the others go on.
      MarkDead(t);
      ReportObjectFault(*target, "a tween callback");
    }
  }
  updating_ = false;
  // Sweeping comes first, so the indexes recorded for adopted tweens are not shifted straight
  // afterwards.
  Sweep();
  AdoptPending();
}

// Delays, starts and loop ends: everything that can run a getter or a callback, so none runs
// once the target is being destroyed.
void TweenSystem::Advance(std::size_t index, Object& target, float seconds) {
  State& t = active_.states[index];
  if (target.IsDestroying()) {
    MarkDead(t);
    return;
  }
  if (t.delay > 0) {
    t.delay -= seconds;
    if (t.delay > 0) return;
    // Time left over after the delay goes to the tween: a delay of 0.1 s in a 0.25 s step leaves
    // 0.15 s to play.
    seconds = -t.delay;
    t.delay = 0;
  }
  if (!t.started) Begin(t, active_.extras[index], target);
  t.elapsed += seconds;
  if (t.elapsed < t.duration) {
    Apply(index, target, LegFraction(t));
    return;
  }
  FinishLoops(index, target);
}

void TweenSystem::Begin(State& t, Extras& x, Object& target) {
  t.started = true;
  switch (t.kind) {
    case TweenKind::Float: t.from.x = x.getFloat(); break;
    case TweenKind::Vector: t.from = x.getVector(); break;
    case TweenKind::Move: t.from = TransformOf(target).position(); break;
    case TweenKind::LocalMoveX: t.from.x = TransformOf(target).localPosition().x; break;
    case TweenKind::Rotate: {
      t.from = TransformOf(target).eulerAngles();
      const Vector3 wanted = t.to;
      // The target is rewritten relative to the start: from 350 to a wanted 10, it becomes 370, so
      // plain interpolation turns forward by 20 degrees.
      t.to = t.from + Vector3{ShortWay(t.from.x, wanted.x), ShortWay(t.from.y, wanted.y), ShortWay(t.from.z, wanted.z)};
      break;
    }
    case TweenKind::Scale: t.from = TransformOf(target).localScale(); break;
    case TweenKind::ShakeRotation:
      x.shakeStart = TransformOf(target).localRotation();
      // Built once per tween, so every loop replays the same shake.
      x.shakePath = MakeShakePath(x.shake, random_);
      break;
  }
}

// Ends every loop the elapsed time has passed, each with its callback, then shows the rest.
void TweenSystem::FinishLoops(std::size_t index, Object& target) {
  // These references stay valid across the callbacks below, because tweens started there go to
  // pending_.
  State& t = active_.states[index];
  Extras& x = active_.extras[index];
  const bool forever = t.loops < 0;
  for (;;) {
    // Shows the exact end of the loop before any callback runs; a backwards loop ends on the start
    // value.
    Apply(index, target, Backwards(t) ? 0.0f : 1.0f);
    ++t.completedLoops;
    if (!forever && t.completedLoops >= t.loops) {
      // Flagged before the callbacks, so they already see the tween as inactive.
      MarkDead(t);
      if (x.onStepComplete) x.onStepComplete();
      if (auto done = std::move(x.onComplete)) done();
      return;
    }
    // The excess carries over: with a duration of 0.5 s and 1.2 s elapsed, two loops end and the
    // third shows 0.2 s.
    t.elapsed = t.duration > 0 ? t.elapsed - t.duration : 0.0f;
    if (x.onStepComplete) {
      auto step = x.onStepComplete;  // a copy, so the callback may replace itself
      step();
    }
    // The callback may have killed this tween, in which case the value must stay where the loop
    // left it.
    if (t.dead) return;
    if (target.IsDestroying()) {
      MarkDead(t);
      return;
    }
    // An instant tween that loops forever ends one loop a frame rather than spinning here.
    if (t.duration <= 0 && forever) return;
    // A counted instant tween never leaves here: with duration 0 and three loops, all three end in
    // the same frame.
    if (t.elapsed < t.duration) break;
  }
  Apply(index, target, LegFraction(t));
}

void TweenSystem::Apply(std::size_t index, Object& target, float fraction) {
  const State& t = active_.states[index];
  // Elastic and Back curves take e outside 0…1, so the blends that use it extrapolate past both
  // ends and must not be clamped.
  const float e = EaseAt(t.ease, fraction);
  if (t.kind == TweenKind::Float) {
    active_.setters[index](t.from.x + (t.to.x - t.from.x) * e);
    return;
  }
  Extras& x = active_.extras[index];
  if (t.kind == TweenKind::Vector) {
    x.setVector(t.from + (t.to - t.from) * e);
    return;
  }
  ApplyToTransform(t, x, target, e);
}

void TweenSystem::ApplyToTransform(const State& t, Extras& x, Object& target, float e) {
  Transform& transform = TransformOf(target);
  switch (t.kind) {
    case TweenKind::Float:
    case TweenKind::Vector: TIPTOE_VERIFY(false, "value tweens have no transform"); return;
    case TweenKind::Move: transform.SetPosition(t.from + (t.to - t.from) * e); return;
    case TweenKind::LocalMoveX: {
      // Reads the current position each time, so y and z stay free for other code to move while x
      // is animated.
      Vector3 p = transform.localPosition();
      p.x = t.from.x + (t.to.x - t.from.x) * e;
      transform.SetLocalPosition(p);
      return;
    }
    case TweenKind::Rotate: transform.SetRotation(EulerToQuaternion(t.from + (t.to - t.from) * e)); return;
    case TweenKind::Scale: transform.SetLocalScale(t.from + (t.to - t.from) * e); return;
    case TweenKind::ShakeRotation:
      // Each offset is applied to the starting rotation, not the current one, so the turns do not
      // accumulate and a final zero offset restores the start.
      transform.SetLocalRotation(x.shakeStart * EulerToQuaternion(SampleShakePath(x.shakePath, e)));
      return;
  }
}

void TweenSystem::MarkDead(State& t) {
  // A tween may be marked twice, as when its final callback throws after it has ended. Counting it
  // once keeps dead_ in step with the removals.
  if (t.dead) return;
  t.dead = true;
  ++dead_;
}

void TweenSystem::Sweep() {
  if (dead_ == 0) return;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < active_.size(); ++i) {
    if (active_.states[i].dead) {
      // Once its slot is erased, the tween's handles find nothing.
      slots_.Erase(active_.extras[i].id);
      --dead_;
      continue;
    }
    // Survivors slide down in order: if the second of three is dead, the third moves from index 2
    // to 1 and its slot follows.
    if (kept != i) {
      active_.Move(i, kept);
      slots_.Find(active_.extras[kept].id)->index = static_cast<std::uint32_t>(kept);
    }
    ++kept;
  }
  active_.Resize(kept);
}

void TweenSystem::AdoptPending() {
  for (std::size_t i = 0; i < pending_.size(); ++i) {
    Extras& x = pending_.extras[i];
    // A tween started and killed within the same pass is dropped here without having run.
    if (pending_.states[i].dead) {
      slots_.Erase(x.id);
      --dead_;
      continue;
    }
    *slots_.Find(x.id) = {static_cast<std::uint32_t>(active_.size()), false};
    active_.Push(pending_.states[i], std::move(pending_.setters[i]), std::move(x));
  }
  pending_.Resize(0);
}

// The pointers lead into the arrays, so use them at once: a new tween or a sweep can invalidate
// them. A flagged tween is still found until it is removed, so callers that care must check dead.
TweenSystem::Found TweenSystem::Find(const TweenHandle& handle) {
  const Place* place = slots_.Find(handle.id_);
  if (!place) return {nullptr, nullptr};
  Store& store = place->pending ? pending_ : active_;
  return {&store.states[place->index], &store.extras[place->index]};
}

}  // namespace tiptoe
