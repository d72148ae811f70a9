#pragma once
// Weak, generation-checked handles to runtime objects (game objects and components).
//
// Every live Object takes a slot in one handle table (a SlotTable). A Ref remembers the slot and
// the slot's generation; when the object is destroyed (at the end of the frame in which Destroy was asked)
// the generation moves on, so every Ref to it reads empty from then on. A Ref never dangles.

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "platform/objects/slot_table.h"

namespace tiptoe {

class Object;

using HandleId = SlotId;

// Process-wide and main-loop only, like everything else the game touches.
class HandleTable {
 public:
  static HandleId Acquire(Object* object) { return slots_.Insert(object); }
  static void Release(HandleId id) { slots_.Erase(id); }
  // The object the handle names, or nullptr once it has been released. Inline: every Ref read
  // (thousands of tweens a frame) comes through here.
  static Object* Resolve(HandleId id) {
    Object* const* object = slots_.Find(id);
    return object ? *object : nullptr;
  }
  static std::size_t LiveCount() { return slots_.LiveCount(); }

 private:
  // A class member rather than a function-local static: no guard check on every look-up.
  static inline SlotTable<Object*> slots_;
};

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
