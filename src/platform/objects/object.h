#pragma once
// The base of everything that lives in a scene and can be referred to by a Ref: game objects and
// components. It also carries the scene-wide static operations the game calls unqualified from its
// components (Destroy, FindObjectOfType, DontDestroyOnLoad), so game code reads as one surface.

#include <string>
#include <vector>

#include "platform/objects/handle.h"

namespace tiptoe {

class GameObject;
class Component;

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  HandleId Handle() const { return handle_; }
  // True once Destroy was asked for; the object still works until the end of the frame.
  bool IsDestroying() const { return destroying_; }

  // Deferred: takes effect at the end of the frame (destroy hooks run then). Destroying a game
  // object destroys its children and components; destroying twice is harmless.
  static void Destroy(GameObject* object);
  static void Destroy(Component* component);
  // Moves a root object (and so its whole hierarchy) to the scene that survives scene changes.
  // A child is refused with a warning, as only roots can move between scenes.
  static void DontDestroyOnLoad(GameObject* object);

  // First component of type T among the loaded scenes, in creation order; by default only on
  // objects active in the hierarchy.
  template <class T>
  static T* FindObjectOfType(bool includeInactive = false);
  template <class T>
  static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

 protected:
  void MarkDestroying() { destroying_ = true; }
  friend class World;

 private:
  HandleId handle_;
  bool destroying_ = false;
};

// The component list the queries walk; defined by the world, declared here so templates can use it.
const std::vector<Component*>& AllComponentsInCreationOrder();
bool IsFindable(const Component& component, bool includeInactive);

template <class T>
T* Object::FindObjectOfType(bool includeInactive) {
  for (Component* c : AllComponentsInCreationOrder()) {
    if (auto* typed = dynamic_cast<T*>(c); typed && IsFindable(*c, includeInactive)) return typed;
  }
  return nullptr;
}

template <class T>
std::vector<T*> Object::FindObjectsOfType(bool includeInactive) {
  std::vector<T*> found;
  for (Component* c : AllComponentsInCreationOrder()) {
    if (auto* typed = dynamic_cast<T*>(c); typed && IsFindable(*c, includeInactive)) found.push_back(typed);
  }
  return found;
}

}  // namespace tiptoe
