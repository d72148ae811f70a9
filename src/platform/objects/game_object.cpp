/*
 * Creates game objects, finds them by tag, name or path, and sends operations by name to their
 * components. New objects and components are stored with their owner first and reported to the
 * world after, so the world hears of them with their links in place. A broadcast is a send on each
 * active object down the hierarchy.
 */
#include "platform/objects/game_object.h"

#include "platform/objects/scene.h"
#include "platform/objects/world.h"

namespace tiptoe {

GameObject::GameObject(std::string name, Scene* scene) : name_(std::move(name)), scene_(scene) {}

GameObject::~GameObject() {
  // Components first: their destructors may still look at the object.
  components_.clear();
  children_.clear();
}

GameObject* GameObject::Create(std::string name) {
  Scene& scene = World::Current().CreationScene();
  auto* object = new GameObject(std::move(name), &scene);
  // The scene owns the object from here on; callers only borrow the pointer. The private
  // constructor rules out make_unique.
  scene.roots_.emplace_back(object);
  World::Current().ObjectCreated(*object);
  return object;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> found;
  for (GameObject* o : World::Current().Objects())
    if (o->activeInHierarchy_ && o->tag_ == tag) found.push_back(o);
  return found;
}

GameObject* GameObject::Find(std::string_view path) {
  World& world = World::Current();
  if (path.find('/') != std::string_view::npos) {
    for (Scene* scene : {&world.ActiveScene(), &world.PersistentScene()})
      if (GameObject* o = scene->FindByPath(path); o && o->activeInHierarchy_) return o;
    return nullptr;
  }
  for (GameObject* o : world.Objects())
    if (o->activeInHierarchy_ && o->name_ == path) return o;
  return nullptr;
}

std::string GameObject::Path() const {
  return parent_ ? parent_->Path() + "/" + name_ : name_;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  World::Current().ActiveChanged(*this);
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component, const TypeInfo& type) {
  Component* c = component.get();
  c->owner_ = this;
  c->type_ = &type;
  components_.push_back(std::move(component));
  World::Current().ComponentAdded(*c);
  return c;
}

Component* GameObject::GetComponent(const TypeInfo& type) const {
  for (const auto& c : components_)
    if (type.isInstance(c.get())) return c.get();
  return nullptr;
}

int GameObject::SendMessage(std::string_view operation, const Argument& argument) {
  int received = 0;
  // Index loop: a receiver may add components.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    // Refers to the component, not to its slot: growth moves the unique_ptrs, while the components
    // stay put.
    Component& c = *components_[i];
    // Asking first keeps CallOperation from logging an error for each component that lacks the
    // operation.
    if (c.Type().FindOperation(operation) && CallOperation(c, operation, argument)) ++received;
  }
  return received;
}

int GameObject::BroadcastMessage(std::string_view operation, const Argument& argument) {
  // An inactive object stops the broadcast for its whole subtree, though a direct SendMessage
  // would still reach it.
  if (!activeInHierarchy_) return 0;
  int received = SendMessage(operation, argument);
  for (std::size_t i = 0; i < children_.size(); ++i) received += children_[i]->BroadcastMessage(operation, argument);
  return received;
}

}  // namespace tiptoe
