/*
 * Hands out table slots and takes them back for reuse, moving a slot's generation on at release so
 * that ids given out earlier stop resolving.
 */
#include "platform/objects/handle.h"
#include "platform/log/check.h"


namespace tiptoe {
namespace {

struct FreeList {
  std::vector<std::uint32_t> free;
  std::size_t live = 0;
};

FreeList& Free() {
  static FreeList list;
  return list;
}

}  // namespace

HandleId HandleTable::Acquire(Object* object) {
  auto& slots = detail::g_handleSlots;
  FreeList& f = Free();
  std::uint32_t index;
  if (f.free.empty()) {
    index = static_cast<std::uint32_t>(slots.size());
    slots.emplace_back();
  } else {
    index = f.free.back();
    f.free.pop_back();
  }
  slots[index].object = object;
  ++f.live;
  return {index, slots[index].generation};
}

void HandleTable::Release(HandleId id) {
  TIPTOE_VERIFY(Resolve(id) != nullptr, "releasing a handle twice");
  detail::HandleSlot& slot = detail::g_handleSlots[id.index];
  slot.object = nullptr;
  // On wrap-around 4294967295 goes to 1, not 0, since 0 marks an empty id.
  if (++slot.generation == 0) slot.generation = 1;
  // The last index freed is the first reused.
  Free().free.push_back(id.index);
  --Free().live;
}

std::size_t HandleTable::LiveCount() { return Free().live; }

}  // namespace tiptoe
