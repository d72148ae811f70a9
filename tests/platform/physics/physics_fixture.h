/*
 * Builds boxes, spheres and a floor as live game objects, advances the engine in whole fixed
 * steps, and records trigger callbacks as lines of text. A test owns the Journal vector;
 * AddJournal hands its address to a component whose three callbacks all go through Note, and Count
 * then tallies exact lines. Only a pointer is stored, so the vector has to outlive each component
 * that may still write to it.
 */
#pragma once
// Scene-building helpers for the physics tests, and a component that writes down the trigger
// events its object receives.

#include <string>
#include <vector>

#include "platform/frame/engine.h"
#include "platform/objects/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace tiptoe::physics_test {

using Journal = std::vector<std::string>;

// Notes "label.Enter(Other)", "label.Stay(Other)", "label.Exit(Other)".
class TriggerJournal : public Component {
 public:
  static constexpr const char* kTypeName = "TriggerJournal";
  Journal* journal = nullptr;
  std::string label;
  Collider* lastOther = nullptr;

  void OnTriggerEnter(Collider& other) override { Note("Enter", other); }
  void OnTriggerStay(Collider& other) override { Note("Stay", other); }
  void OnTriggerExit(Collider& other) override { Note("Exit", other); }

 private:
  void Note(const char* event, Collider& other) {
    // Set before the null check, so the last collider is remembered even with no journal attached.
    // It is a plain pointer that nothing here clears.
    lastOther = &other;
    if (journal) journal->push_back(label + "." + event + "(" + other.gameObject()->name() + ")");
  }
};

inline TriggerJournal* AddJournal(GameObject& object, Journal& journal, std::string label) {
  auto* j = object.AddComponent<TriggerJournal>();
  j->journal = &journal;
  j->label = std::move(label);
  return j;
}

inline int Count(const Journal& journal, const std::string& entry) {
  int n = 0;
  // The comparison adds 1 or 0, so only lines equal to the whole entry count.
  for (const std::string& line : journal) n += line == entry;
  return n;
}

inline GameObject* MakeBox(const std::string& name, const Vector3& position, const Vector3& size = {1, 1, 1},
                           bool trigger = false) {
  GameObject* o = GameObject::Create(name);
  o->transform().SetPosition(position);
  auto* box = o->AddComponent<BoxCollider>();
  box->size = size;
  box->isTrigger = trigger;
  return o;
}

inline GameObject* MakeSphere(const std::string& name, const Vector3& position, float radius = 0.5f) {
  GameObject* o = GameObject::Create(name);
  o->transform().SetPosition(position);
  o->AddComponent<SphereCollider>()->radius = radius;
  return o;
}

// A wide floor whose top is at y = 0.
inline GameObject* MakeFloor(const std::string& name = "Floor") {
  // A centre at -0.5 plus half the height of 1 gives the top at 0.
  return MakeBox(name, {0, -0.5f, 0}, {100, 1, 100});
}

// One fixed step per frame.
inline void StepFixed(Engine& engine, int steps = 1) {
  for (int i = 0; i < steps; ++i) engine.Step(Time::fixedDeltaTime);
}

}  // namespace tiptoe::physics_test
