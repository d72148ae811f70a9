/*
 * Answers path lookups and full listings by handing the scene's roots to Hierarchy.
 */
#include "platform/objects/scene.h"

#include "platform/objects/hierarchy.h"

namespace tiptoe {

Scene::Scene(std::string name) : name_(std::move(name)) {}

// Defined here, as deleting the roots needs GameObject's full type.
Scene::~Scene() = default;

GameObject* Scene::FindByPath(std::string_view path) const {
  return Hierarchy::FindByPath(roots_, path);
}

std::vector<GameObject*> Scene::AllObjects() const {
  std::vector<GameObject*> all;
  for (const auto& root : roots_) Hierarchy::Walk(*root, [&all](GameObject& o) { all.push_back(&o); });
  return all;
}

}  // namespace tiptoe
