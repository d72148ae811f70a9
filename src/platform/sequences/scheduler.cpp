/*
 * Drives coroutines and delayed operation calls from a frame clock that the caller passes in.
 * Start runs a coroutine at once up to its first wait; from then on Run resumes what is due, fires
 * due calls and frees what has ended. Entries name their component by handle and resolve it again
 * when needed, so an owner that is gone shows up as null. Stopping and cancelling only set a flag,
 * which keeps indexes valid while the loops run; Compact does the erasing.
 */
#include "platform/sequences/scheduler.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "platform/objects/component.h"
#include "platform/objects/component_fault.h"
#include "platform/objects/game_object.h"

namespace tiptoe {
namespace {

// Totals are sums of frame deltas; a wait of exactly the elapsed time must count as elapsed.
constexpr double kTimeEpsilon = 1e-9;

void ReportFault(HandleId owner, const std::exception_ptr& error) {
  auto* c = static_cast<Component*>(HandleTable::Resolve(owner));
  if (!c) return;
  // Rethrown so that ReportComponentFault, which is not passed the error, runs while it is the
  // current exception.
  try {
    std::rethrow_exception(error);
  } catch (...) {
    ReportComponentFault(*c, "a timed sequence");
  }
}

Component* LiveOwner(HandleId owner) {
  auto* c = static_cast<Component*>(HandleTable::Resolve(owner));
  return c && c->gameObject()->activeInHierarchy() ? c : nullptr;
}

}  // namespace

Scheduler::~Scheduler() {
  for (SequenceEntry& e : sequences_) e.handle.destroy();
}

SequenceId Scheduler::Start(Component& owner, Sequence sequence, const FrameClock& clock) {
  const SequenceId id = nextId_++;
  sequences_.push_back({id, owner.Handle(), sequence.Release(), {}, 0, 0, false});
  Advance(sequences_.size() - 1, clock);
  return id;
}

void Scheduler::Advance(std::size_t index, const FrameClock& clock) {
  // The handle is copied out because resuming may grow the vector and move the entries.
  Sequence::Handle h = sequences_[index].handle;
  h.promise().wait = {};
  h.resume();
  // The sequence may have started others, so the vector may have moved: index again.
  SequenceEntry& e = sequences_[index];
  // The final suspend keeps a finished coroutine's frame alive, so its promise can still be read
  // here; Compact destroys it later.
  if (h.done()) {
    e.ended = true;
    if (std::exception_ptr error = std::exchange(h.promise().error, nullptr)) ReportFault(e.owner, error);
    return;
  }
  e.wait = h.promise().wait;
  e.waitFrame = clock.frame;
  // A 0.5 s scaled wait begun at scaledTime 10.0 gets wakeAt 10.5. For NextFrame the sum is
  // unused, since Due goes by the frame number alone.
  const double base = e.wait.kind == WaitKind::RealSeconds ? clock.realTime : clock.scaledTime;
  e.wakeAt = base + e.wait.seconds;
}

bool Scheduler::Due(const SequenceEntry& e, const FrameClock& clock) const {
  // Even a wait of zero seconds lasts until a later frame.
  if (clock.frame <= e.waitFrame) return false;
  switch (e.wait.kind) {
    case WaitKind::ScaledSeconds: return clock.scaledTime + kTimeEpsilon >= e.wakeAt;
    case WaitKind::RealSeconds: return clock.realTime + kTimeEpsilon >= e.wakeAt;
    case WaitKind::NextFrame:
    case WaitKind::None: return true;
  }
  return true;
}

void Scheduler::Stop(SequenceId id) {
  for (SequenceEntry& e : sequences_)
    if (e.id == id) e.ended = true;
}

void Scheduler::StopAll(const Component& owner) {
  for (SequenceEntry& e : sequences_)
    if (e.owner == owner.Handle()) e.ended = true;
}

std::size_t Scheduler::LiveSequences() const {
  return static_cast<std::size_t>(
      std::count_if(sequences_.begin(), sequences_.end(), [](const SequenceEntry& e) { return !e.ended; }));
}

void Scheduler::Invoke(Component& owner, const OperationInfo& op, double delay, double period, bool repeating,
                       const FrameClock& clock) {
  invokes_.push_back({owner.Handle(), &op, clock.scaledTime + delay, period, clock.frame, repeating, false});
}

void Scheduler::CancelInvokes(const Component& owner, std::string_view operation) {
  for (InvokeEntry& e : invokes_)
    if (e.owner == owner.Handle() && (operation.empty() || e.op->name == operation)) e.ended = true;
}

bool Scheduler::IsInvoking(const Component& owner, std::string_view operation) const {
  return std::any_of(invokes_.begin(), invokes_.end(), [&](const InvokeEntry& e) {
    return !e.ended && e.owner == owner.Handle() && (operation.empty() || e.op->name == operation);
  });
}

void Scheduler::Run(const FrameClock& clock) {
  RunSequences(clock);
  RunInvokes(clock);
  Compact();
}

void Scheduler::RunSequences(const FrameClock& clock) {
  // Sequences started during this loop are appended; they began waiting this frame, so Due
  // leaves them alone.
  for (std::size_t i = 0; i < sequences_.size(); ++i) {
    SequenceEntry& e = sequences_[i];
    if (e.ended) continue;
    if (!LiveOwner(e.owner)) {
      // Deactivating the owner ends its sequences for good; activating it again does not resume
      // them.
      e.ended = true;
      continue;
    }
    if (Due(e, clock)) Advance(i, clock);
  }
}

void Scheduler::RunInvokes(const FrameClock& clock) {
  for (std::size_t i = 0; i < invokes_.size(); ++i) {
    // A copy, since the call below may reallocate invokes_.
    InvokeEntry e = invokes_[i];
    if (e.ended || clock.frame <= e.frame || clock.scaledTime + kTimeEpsilon < e.dueAt) continue;
    // Unlike sequences, delayed calls need only an owner that exists, so they fire on inactive
    // objects too.
    auto* owner = static_cast<Component*>(HandleTable::Resolve(e.owner));
    if (!owner) {
      invokes_[i].ended = true;
      continue;
    }
    // Updated before the call, so a cancel made inside it sticks. Adding the period to dueAt keeps
    // the rhythm: due at 1.0 with period 0.5, a frame at 2.2 fires once and moves dueAt to 1.5,
    // and later frames catch up one call each.
    if (e.repeating) {
      invokes_[i].dueAt += e.period;
      invokes_[i].frame = clock.frame;  // at most one call per frame, however long the frame
    } else {
      invokes_[i].ended = true;
    }
    // May add or cancel invokes: touch nothing by reference after this.
    RunGuarded(*owner, "a delayed call to " + e.op->name, [&] { e.op->call(*owner, {}); });
  }
}

void Scheduler::Compact() {
  // Entries do not own their handles, so the frames must be destroyed before the erase drops them.
  for (SequenceEntry& e : sequences_)
    if (e.ended) e.handle.destroy();
  std::erase_if(sequences_, [](const SequenceEntry& e) { return e.ended; });
  std::erase_if(invokes_, [](const InvokeEntry& e) { return e.ended; });
}

}  // namespace tiptoe
