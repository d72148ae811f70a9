#pragma once
// Weak, generation-checked handles to runtime objects (game objects and components).
//
// Every live Object takes a slot in one handle table. A Ref remembers the slot and the slot's
// generation; when the object is destroyed (at the end of the frame in which Destroy was asked)
// the generation moves on, so every Ref to it reads empty from then on. A Ref never dangles.

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace tiptoe {

class Object;

struct HandleId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0 is never a live generation: a default HandleId is empty.
  bool operator==(const HandleId&) const = default;
};

// Process-wide and main-loop only, like everything else the game touches.
class HandleTable {
 public:
  static HandleId Acquire(Object* object);
  static void Release(HandleId id);
  // The object the handle names, or nullptr once it has been released. Inline: every Ref read
  // (thousands of tweens a frame) comes through here.
  static Object* Resolve(HandleId id);
  static std::size_t LiveCount();
};

namespace detail {
struct HandleSlot {
  Object* object = nullptr;
  std::uint32_t generation = 1;
};
// Slot 0 stays empty for ever, so a default HandleId never resolves.
inline std::vector<HandleSlot> g_handleSlots(1);
}  // namespace detail

inline Object* HandleTable::Resolve(HandleId id) {
  const std::vector<detail::HandleSlot>& slots = detail::g_handleSlots;
  if (id.index >= slots.size()) return nullptr;
  const detail::HandleSlot& slot = slots[id.index];
  return slot.generation == id.generation ? slot.object : nullptr;
}

// Untyped base so scene loading and the registry can assign references generically.
class RefBase {
 public:
  RefBase() = default;
  explicit RefBase(const Object* object);
  Object* GetObject() const { return HandleTable::Resolve(id_); }
  HandleId Id() const { return id_; }
  void Reset() { id_ = {}; }
  explicit operator bool() const { return GetObject() != nullptr; }

 protected:
  HandleId id_;
};

template <class T>
class Ref : public RefBase {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(const T* object) : RefBase(AsObject(object)) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : RefBase(other) {}

  // The object, or nullptr when it is gone. Cheap: one table look-up.
  T* Get() const { return static_cast<T*>(GetObject()); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }

  bool operator==(const Ref& other) const { return Get() == other.Get(); }
  bool operator==(const T* other) const { return Get() == other; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }

 private:
  // Delayed to instantiation so Ref<T> can be declared while T is still incomplete.
  static const Object* AsObject(const T* object) { return object; }
};

}  // namespace tiptoe
