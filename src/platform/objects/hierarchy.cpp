/*
 * Moves a game object by taking its owning pointer out of one sibling list (Detach) and pushing it
 * onto another (Attach), which also sets its parent and scene pointers, and finds objects by
 * descending those lists name by name.
 */
#include "platform/objects/hierarchy.h"

#include <algorithm>

#include "platform/log/check.h"
#include "platform/objects/scene.h"

namespace tiptoe {

Hierarchy::Children& Hierarchy::SiblingsOf(GameObject& object) {
  return object.parent_ ? object.parent_->children_ : object.scene_->roots_;
}

std::unique_ptr<GameObject> Hierarchy::Detach(GameObject& object) {
  Children& siblings = SiblingsOf(object);
  // From the back: a freshly made object, the one most often moved, is the last sibling.
  auto found = std::find_if(siblings.rbegin(), siblings.rend(), [&](const auto& p) { return p.get() == &object; });
  TIPTOE_VERIFY(found != siblings.rend(), "an object is among its parent's or scene's children");
  // A reverse iterator's base() is one past its element: with b found in {a, b, c} it gives c, so
  // step once more to erase b.
  auto at = std::next(found).base();
  std::unique_ptr<GameObject> owned = std::move(*at);
  siblings.erase(at);
  return owned;  // parent_ stays until Attach: a dropped object's destructors may still ask its path
}

void Hierarchy::Attach(std::unique_ptr<GameObject> object, GameObject* parent, Scene& scene) {
  GameObject& o = *object;
  Scene& target = parent ? *parent->scene_ : scene;
  o.parent_ = parent;
  (parent ? parent->children_ : target.roots_).push_back(std::move(object));
  // A tree shares one scene, so a move within it skips the walk.
  if (o.scene_ != &target) Walk(o, [&target](GameObject& each) { each.scene_ = &target; });
}

GameObject* Hierarchy::FindByPath(const Children& list, std::string_view path) {
  const std::size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  for (const auto& candidate : list) {
    if (candidate->name() != first) continue;
    if (slash == std::string_view::npos) return candidate.get();
    // A dead end below this one moves on to the next sibling of that name.
    if (GameObject* found = FindByPath(candidate->children_, path.substr(slash + 1))) return found;
  }
  return nullptr;
}

}  // namespace tiptoe
