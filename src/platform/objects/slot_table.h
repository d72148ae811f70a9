#pragma once
// A generation-checked slot array with a free list: the storage behind every weak id the runtime
// hands out (object handles, tween handles).
//
// Insert puts a value in a free slot and returns its id: the slot's index and its generation.
// Erase frees the slot and moves its generation on, so every id of the old value stops matching
// (and, as the generation a free slot holds was never handed out, no id matches a free slot).
// Freed slots are reused, so the array stays as large as the most values ever live at once.
// Generations skip 0: a default SlotId matches nothing.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/log/check.h"

namespace tiptoe {

struct SlotId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0 is never a live generation
  bool operator==(const SlotId&) const = default;
};

template <class T>
class SlotTable {
 public:
  SlotId Insert(T value) {
    std::uint32_t index;
    if (free_.empty()) {
      index = static_cast<std::uint32_t>(slots_.size());
      slots_.emplace_back();
    } else {
      index = free_.back();
      free_.pop_back();
    }
    Slot& slot = slots_[index];
    slot.value = std::move(value);
    ++live_;
    return {index, slot.generation};
  }

  // Frees the slot of a live id; erasing a stale id is a fault of the caller.
  void Erase(SlotId id) {
    TIPTOE_VERIFY(Find(id) != nullptr, "a slot freed twice");
    Slot& slot = slots_[id.index];
    slot.value = T{};
    if (++slot.generation == 0) slot.generation = 1;
    free_.push_back(id.index);
    --live_;
  }

  // The value the id names, or nullptr once it was erased. Inline and branch-light: the tween
  // pass looks up every target through here each frame.
  T* Find(SlotId id) {
    if (id.index >= slots_.size()) return nullptr;
    Slot& slot = slots_[id.index];
    return slot.generation == id.generation ? &slot.value : nullptr;
  }
  const T* Find(SlotId id) const { return const_cast<SlotTable*>(this)->Find(id); }

  std::size_t LiveCount() const { return live_; }

 private:
  struct Slot {
    T value{};
    std::uint32_t generation = 1;
  };

  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
  std::size_t live_ = 0;
};

}  // namespace tiptoe
