#pragma once
// A scene object: a name, a tag, a physics layer, an active flag, a transform and components.
// Its parent owns it (or its scene, for a root); everything else holds a Ref.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/objects/component.h"
#include "platform/objects/transform.h"
#include "platform/objects/type_registry.h"

namespace tiptoe {

class Scene;

class GameObject final : public Object {
 public:
  // Creates an active object at the root of the active scene (or the scene being built).
  static GameObject* Create(std::string name = "GameObject");
  // All active objects with that tag, in creation order.
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
  // An active object by name or by path ("HUD/ObjectivePannel") from a root.
  static GameObject* Find(std::string_view path);

  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene* scene() const { return scene_; }
  // "Parent/Child/Name" from the root.
  std::string Path() const;

  template <class T>
  T* AddComponent();
  // Adds a component of a registered type by instance (used by scene loading).
  Component* AddComponent(std::unique_ptr<Component> component, const TypeInfo& type);
  template <class T>
  T* GetComponent() const;
  Component* GetComponent(const TypeInfo& type) const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Calls the operation on every component of this object that has it, then on the active
  // descendants. Returns how many components received it.
  int BroadcastMessage(std::string_view operation, const Argument& argument = {});
  // The same on this object only.
  int SendMessage(std::string_view operation, const Argument& argument = {});

 private:
  friend class World;
  friend class Transform;
  friend class Scene;
  friend class Hierarchy;
  GameObject(std::string name, Scene* scene);

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool torn_ = false;
  std::uint64_t order_ = 0;  // where the world lists it (0: not yet listed)
  Scene* scene_ = nullptr;
  GameObject* parent_ = nullptr;
  Transform transform_{*this};
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* GameObject::AddComponent() {
  static_assert(std::is_base_of_v<Component, T>);
  return static_cast<T*>(AddComponent(std::make_unique<T>(), TypeOf<T>()));
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_)
    if (auto* typed = dynamic_cast<T*>(c.get()); typed) return typed;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> found;
  for (const auto& c : components_)
    if (auto* typed = dynamic_cast<T*>(c.get()); typed) found.push_back(typed);
  return found;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* own = GetComponent<T>()) return own;
  for (const auto& child : children_)
    if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
  return nullptr;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (T* found = o->GetComponent<T>()) return found;
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}

}  // namespace tiptoe
