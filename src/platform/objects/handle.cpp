#include "platform/objects/handle.h"

#include <cassert>
#include <vector>

namespace tiptoe {
namespace {

struct Slot {
  Object* object = nullptr;
  std::uint32_t generation = 1;
};

struct Table {
  std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 stays empty forever
  std::vector<std::uint32_t> free;
  std::size_t live = 0;
};

Table& TheTable() {
  static Table table;
  return table;
}

}  // namespace

HandleId HandleTable::Acquire(Object* object) {
  Table& t = TheTable();
  std::uint32_t index;
  if (t.free.empty()) {
    index = static_cast<std::uint32_t>(t.slots.size());
    t.slots.emplace_back();
  } else {
    index = t.free.back();
    t.free.pop_back();
  }
  t.slots[index].object = object;
  ++t.live;
  return {index, t.slots[index].generation};
}

void HandleTable::Release(HandleId id) {
  Table& t = TheTable();
  assert(Resolve(id) != nullptr && "releasing a handle twice");
  Slot& slot = t.slots[id.index];
  slot.object = nullptr;
  if (++slot.generation == 0) slot.generation = 1;
  t.free.push_back(id.index);
  --t.live;
}

Object* HandleTable::Resolve(HandleId id) {
  Table& t = TheTable();
  if (id.index == 0 || id.index >= t.slots.size()) return nullptr;
  const Slot& slot = t.slots[id.index];
  return slot.generation == id.generation ? slot.object : nullptr;
}

std::size_t HandleTable::LiveCount() { return TheTable().live; }

}  // namespace tiptoe
