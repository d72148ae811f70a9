/*
 * Forwards a component's requests to what holds the state: its owner object, the world or the
 * engine's scheduler. Sequences and delayed calls are handed over with this component as their
 * owner, which is how they can later be stopped together. The owner must be set before use, and
 * the type too before an Invoke, since neither pointer is checked here.
 */
#include "platform/objects/component.h"

#include "platform/frame/engine.h"
#include "platform/log/debug_log.h"
#include "platform/objects/component_pool.h"
#include "platform/objects/game_object.h"
#include "platform/objects/world.h"

namespace tiptoe {

Component::~Component() = default;

void* Component::operator new(std::size_t bytes) { return ComponentPool::Allocate(bytes); }

void Component::operator delete(void* memory, std::size_t bytes) { ComponentPool::Free(memory, bytes); }

Transform& Component::transform() const { return owner_->transform(); }

const std::string& Component::name() const { return owner_->name(); }

void Component::SetEnabled(bool enabled) {
  // Comes before the early return, so enabling clears the fault even if the flag doesn't change;
  // disabling leaves the fault set, which MarkFaulted relies on.
  if (enabled) faulted_ = false;
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  World::Current().EnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const { return live_; }

void Component::MarkFaulted() {
  if (faulted_) return;
  // Set first, so a throw from OnDisable during the disabling below returns at the check above.
  faulted_ = true;
  Scheduler& scheduler = Engine::Current().scheduler();
  scheduler.StopAll(*this);
  scheduler.CancelInvokes(*this);
  SetEnabled(false);
}

SequenceId Component::StartSequence(Sequence sequence) {
  if (!owner_->activeInHierarchy()) {
    // As the sequence could never run, refuse it loudly rather than drop it quietly.
    Debug::LogError("Sequence couldn't be started because the game object '" + owner_->name() + "' is inactive!");
    // No sequence was started, so there is no id to give back.
    return 0;
  }
  Engine& engine = Engine::Current();
  return engine.scheduler().Start(*this, std::move(sequence), engine.Clock());
}

void Component::StopSequence(SequenceId id) { Engine::Current().scheduler().Stop(id); }

void Component::StopAllSequences() { Engine::Current().scheduler().StopAll(*this); }

// The negative period makes the repeat test below false, so the call happens once.
void Component::Invoke(std::string_view operation, float delay) { InvokeRepeating(operation, delay, -1.0f); }

void Component::InvokeRepeating(std::string_view operation, float delay, float period) {
  const OperationInfo* op = type_->FindOperation(operation);
  if (!op || op->argument != ArgumentKind::None) {
    Debug::LogError("Trying to Invoke method: " + type_->name + "." + std::string(operation) +
                    " couldn't be called.");
    return;
  }
  Engine& engine = Engine::Current();
  // A period of 0 still counts as repeating; only one below 0 doesn't.
  engine.scheduler().Invoke(*this, *op, delay, period, period >= 0.0f, engine.Clock());
}

void Component::CancelInvoke() { Engine::Current().scheduler().CancelInvokes(*this); }

void Component::CancelInvoke(std::string_view operation) {
  // An empty name cancels nothing, unlike the overload without a name.
  if (!operation.empty()) Engine::Current().scheduler().CancelInvokes(*this, operation);
}

bool Component::IsInvoking(std::string_view operation) const {
  return Engine::Current().scheduler().IsInvoking(*this, operation);
}

}  // namespace tiptoe
