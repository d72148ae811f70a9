#pragma once
// A behaviour attached to a game object. The runtime drives it through these hooks:
//
//   Awake       once, when its object is (or first becomes) active in the hierarchy
//   OnEnable    each time it becomes active and enabled
//   Start       once, before its first Update, and only while enabled
//   FixedUpdate each fixed step; Update and LateUpdate each frame (active and enabled only)
//   OnTrigger…  trigger enter/stay/exit, delivered even while the component is disabled
//   OnDisable   each time it stops being active and enabled (also just before destruction)
//   OnDestroy   at the end of the frame in which it (or its object) was destroyed, if it awoke
//
// Disabling a component leaves its sequences running; deactivating its object ends them.

#include <cstddef>
#include <new>
#include <string>
#include <string_view>

#include "platform/objects/object.h"
#include "platform/objects/type_registry.h"
#include "platform/sequences/sequence.h"

namespace tiptoe {

class GameObject;
class Transform;
class Collider;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  // Components come from the component pool (component_pool.h), so the frame's walk over them
  // reads memory in order. The sized delete gets the size of the most derived type.
  static void* operator new(std::size_t bytes);
  static void operator delete(void* memory, std::size_t bytes);
  // Over-aligned types keep the heap's aligned allocation.
  static void* operator new(std::size_t bytes, std::align_val_t alignment) { return ::operator new(bytes, alignment); }
  static void operator delete(void* memory, std::size_t, std::align_val_t alignment) {
    ::operator delete(memory, alignment);
  }

  GameObject* gameObject() const { return owner_; }
  Transform& transform() const;
  const std::string& name() const;
  const TypeInfo& Type() const { return *type_; }

  bool enabled() const { return enabled_; }
  // Enabling a component also clears a fault (see component_fault.h).
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;

  // Runs the sequence up to its first wait now, then on the main loop; it ends (without resuming)
  // when this component is destroyed or its object deactivated.
  SequenceId StartSequence(Sequence sequence);
  void StopSequence(SequenceId id);
  void StopAllSequences();

  // Calls the named operation of this component after `delay` seconds of scaled time; the
  // repeating form then calls it every `period` seconds. Ends when the component is destroyed.
  void Invoke(std::string_view operation, float delay);
  void InvokeRepeating(std::string_view operation, float delay, float period);
  void CancelInvoke();
  void CancelInvoke(std::string_view operation);
  bool IsInvoking(std::string_view operation) const;

  // True once an exception escaped one of its hooks or callbacks; it was disabled then, and its
  // sequences and delayed calls ended.
  bool faulted() const { return faulted_; }
  void MarkFaulted();

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class World;
  friend class GameObject;

  GameObject* owner_ = nullptr;
  const TypeInfo* type_ = nullptr;
  std::uint64_t order_ = 0;  // creation order: the stable order of updates and queries
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;  // between OnEnable and OnDisable
  bool torn_ = false;  // destroy hooks have run; gone at the end of the frame
  bool faulted_ = false;
};

}  // namespace tiptoe
