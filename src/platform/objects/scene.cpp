/*
 * Finds objects by path and lists the whole hierarchy, starting from the roots the scene owns.
 */
#include "platform/objects/scene.h"

#include "platform/objects/game_object.h"

namespace tiptoe {

Scene::Scene(std::string name) : name_(std::move(name)) {}

// Defined here because deleting the roots needs the complete GameObject.
Scene::~Scene() = default;

GameObject* Scene::FindByPath(std::string_view path) const {
  const std::size_t slash = path.find('/');
  const std::string_view rootName = path.substr(0, slash);
  for (const auto& root : roots_) {
    if (root->name() != rootName) continue;
    if (slash == std::string_view::npos) return root.get();
    // A miss goes on to the next root, as several may share a name.
    if (Transform* t = root->transform().Find(path.substr(slash + 1))) return t->gameObject();
  }
  return nullptr;
}

std::vector<GameObject*> Scene::AllObjects() const {
  std::vector<GameObject*> all;
  std::vector<GameObject*> stack;
  // Pushed backwards so the first root pops first: roots A (children B, C) and D give A, B, C, D.
  for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    all.push_back(o);
    for (int i = o->transform().childCount() - 1; i >= 0; --i) stack.push_back(o->transform().GetChild(i)->gameObject());
  }
  return all;
}

}  // namespace tiptoe
