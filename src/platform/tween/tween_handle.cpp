/*
 * Each call looks the tween up afresh: it locks the weak reference to the system, then asks that
 * system for the id, and does nothing if either step fails. The setters return a copy of the
 * handle for chaining, while the settings themselves live in the system.
 */
#include "platform/tween/tween_handle.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/frame/engine.h"
#include "platform/objects/object.h"
#include "platform/tween/tween_system.h"

namespace tiptoe {

TweenSystem* TweenHandle::System() const {
  if (id_.generation == 0) return nullptr;
  const std::shared_ptr<TweenSystem* const> system = system_.lock();
  return system ? *system : nullptr;
}

bool TweenHandle::operator==(const TweenHandle& other) const {
  // Owner order still tells systems apart after their engines are gone, when lock() would give
  // null for both.
  const bool sameSystem = !system_.owner_before(other.system_) && !other.system_.owner_before(system_);
  return sameSystem && id_ == other.id_;
}

TweenHandle TweenHandle::SetEase(Ease ease) const {
  if (TweenSystem* s = System())
    if (auto found = s->Find(*this); found.state) found.state->ease = ease;
  return *this;
}

TweenHandle TweenHandle::SetUpdate(UpdateMode mode) const {
  if (TweenSystem* s = System())
    if (auto found = s->Find(*this); found.state) found.state->update = mode;
  return *this;
}

TweenHandle TweenHandle::SetLoops(int count, LoopType type) const {
  if (TweenSystem* s = System()) {
    if (auto found = s->Find(*this); found.state) {
      // Any negative count is stored as -1, the mark for endless play: -5 becomes -1, 0 becomes 1,
      // and 3 stays 3.
      found.state->loops = count == 0 ? 1 : std::max(count, -1);
      found.state->loopType = type;
    }
  }
  return *this;
}

TweenHandle TweenHandle::SetDelay(float seconds) const {
  if (TweenSystem* s = System()) {
    if (auto found = s->Find(*this); found.state && !found.state->started)
      found.state->delay = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
  }
  return *this;
}

TweenHandle TweenHandle::OnStepComplete(std::function<void()> callback) const {
  if (TweenSystem* s = System())
    if (auto found = s->Find(*this); found.state) found.extras->onStepComplete = std::move(callback);
  return *this;
}

TweenHandle TweenHandle::OnComplete(std::function<void()> callback) const {
  if (TweenSystem* s = System())
    if (auto found = s->Find(*this); found.state) found.extras->onComplete = std::move(callback);
  return *this;
}

void TweenHandle::Kill() const {
  // Only flags the tween. The system removes it at the end of its next pass, so a callback may
  // kill tweens without shifting the arrays being walked.
  if (TweenSystem* s = System())
    if (auto found = s->Find(*this); found.state) s->MarkDead(*found.state);
}

bool TweenHandle::IsActive() const {
  TweenSystem* s = System();
  if (!s) return false;
  auto found = s->Find(*this);
  if (!found.state || found.state->dead) return false;
  // The target is checked here too, because a tween is not flagged until a pass notices that its
  // target is going.
  const Object* target = HandleTable::Resolve(found.state->target);
  return target && !target->IsDestroying();
}

int TweenHandle::CompletedLoops() const {
  TweenSystem* s = System();
  if (!s) return 0;
  auto found = s->Find(*this);
  return found.state && !found.state->dead ? found.state->completedLoops : 0;
}

}  // namespace tiptoe
