#pragma once
// Runs the timed sequences and the delayed calls of every component, on the main loop.
// Entries live in flat vectors that are compacted at fixed points of the frame, so a frame with
// thousands of waiting sequences allocates nothing.

#include <string>
#include <string_view>
#include <vector>

#include "platform/objects/handle.h"
#include "platform/sequences/sequence.h"

namespace tiptoe {

class Component;
struct OperationInfo;

// Where the frame stands: totals include the current frame's delta.
struct FrameClock {
  double scaledTime = 0;
  double realTime = 0;
  std::uint64_t frame = 0;
};

class Scheduler {
 public:
  Scheduler() = default;
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  SequenceId Start(Component& owner, Sequence sequence, const FrameClock& clock);
  void Stop(SequenceId id);
  void StopAll(const Component& owner);
  std::size_t LiveSequences() const;

  void Invoke(Component& owner, const OperationInfo& op, double delay, double period, bool repeating,
              const FrameClock& clock);
  void CancelInvokes(const Component& owner, std::string_view operation = {});
  bool IsInvoking(const Component& owner, std::string_view operation) const;

  // Resumes every sequence whose wait has elapsed, then fires due delayed calls.
  void Run(const FrameClock& clock);
  // Frees ended entries; called between phases, never while a sequence runs.
  void Compact();

 private:
  struct SequenceEntry {
    SequenceId id;
    HandleId owner;
    Sequence::Handle handle;
    WaitRequest wait;
    double wakeAt;
    std::uint64_t waitFrame;
    bool ended;
  };
  struct InvokeEntry {
    HandleId owner;
    const OperationInfo* op;
    double dueAt;
    double period;
    std::uint64_t frame;
    bool repeating;
    bool ended;
  };

  // Runs one sequence to its next wait (or its end) and records that wait.
  void Advance(std::size_t index, const FrameClock& clock);
  bool Due(const SequenceEntry& e, const FrameClock& clock) const;
  void RunSequences(const FrameClock& clock);
  void RunInvokes(const FrameClock& clock);

  std::vector<SequenceEntry> sequences_;
  std::vector<InvokeEntry> invokes_;
  SequenceId nextId_ = 1;
};

}  // namespace tiptoe
