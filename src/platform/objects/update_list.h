#pragma once
// The components one per-frame phase (Update, LateUpdate, FixedUpdate) calls, in creation order.
//
// The frame walks this array rather than the components: each entry carries whether its component
// runs now (live, started, not torn down), so the walk reads one contiguous array and touches only
// the components it calls, and it prefetches those a few entries ahead. That keeps the cost per
// component flat however far the components lie apart in memory. The world keeps the flag in step
// at the few points where it can change (enable, disable, start, teardown).

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tiptoe {

class Component;

class UpdateList {
 public:
  // Appends the component; its creation order must follow every listed one's.
  void Add(Component& component, std::uint64_t order) { entries_.push_back({&component, order, false, false}); }
  // Whether the listed component is called by the walk; nothing when it is not listed.
  void SetRuns(std::uint64_t order, bool runs);
  // The component will not be called again; its entry stays (so the walk keeps its order and a
  // teardown costs no pass over the list) until RemoveGone finds enough of them to drop.
  void MarkGone(std::uint64_t order);
  // Drops the gone entries once they make up a quarter of the list, so the pass that drops them
  // is paid for by the teardowns that made them.
  void RemoveGone();
  std::size_t size() const { return entries_.size() - gone_; }

  // Calls call(component) for each entry that runs, in order. Entries added meanwhile wait for
  // the next walk; flags changed meanwhile count at once.
  template <class F>
  void Walk(F&& call) {
    // Far enough ahead for a component's memory to arrive, near enough to stay in the cache.
    constexpr std::size_t kAhead = 16;
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (i + kAhead < count) Prefetch(entries_[i + kAhead].component);  // harmless on nullptr
      // Re-read each time: a call may add components, and the array may move.
      const Entry& e = entries_[i];
      if (e.runs) call(*e.component);
    }
  }

 private:
  // A component straddles two cache lines as often as not: ask for both.
  static void Prefetch(const Component* component) {
    const char* bytes = reinterpret_cast<const char*>(component);
    __builtin_prefetch(bytes);
    __builtin_prefetch(bytes + 63);
  }
  struct Entry {
    Component* component;  // nullptr once gone: its memory may be freed
    std::uint64_t order;  // the component's creation order: entries stay sorted by it
    bool runs;
    bool gone;
  };
  Entry* Find(std::uint64_t order);

  std::vector<Entry> entries_;
  std::size_t gone_ = 0;
};

}  // namespace tiptoe
