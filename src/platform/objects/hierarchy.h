#pragma once
// The parent/child bookkeeping of game objects, kept in one place. A parent owns its children in
// sibling order, and a scene owns its roots the same way; every move between parents and scenes,
// every walk over a tree and every search by path goes through here, so Transform (the game's
// view of the hierarchy) and World (lifetimes, scene swaps) cannot drift apart.

#include <memory>
#include <string_view>
#include <vector>

#include "platform/objects/game_object.h"

namespace tiptoe {

class Scene;

class Hierarchy {
 public:
  using Children = std::vector<std::unique_ptr<GameObject>>;

  // The list that owns the object: its parent's children, or its scene's roots.
  static Children& SiblingsOf(GameObject& object);
  // Takes the object out of the list that owns it. The caller owns it then: dropping it deletes
  // the object with its children and components.
  static std::unique_ptr<GameObject> Detach(GameObject& object);
  // Makes the object the last child of `parent`, or the last root of `scene` when there is no
  // parent. Its whole tree moves to that scene.
  static void Attach(std::unique_ptr<GameObject> object, GameObject* parent, Scene& scene);
  // The object at a path of names ("Kitchen/Door1") starting among `list`, or nullptr. Where
  // siblings share a name, each is tried in order.
  static GameObject* FindByPath(const Children& list, std::string_view path);

  // Calls f on the object and then on its descendants, parents before children, in sibling order.
  // Index loops: f may add children on the way, and those are visited too.
  template <class F>
  static void Walk(GameObject& object, F&& f) {
    f(object);
    for (std::size_t i = 0; i < object.children_.size(); ++i) Walk(*object.children_[i], f);
  }
};

}  // namespace tiptoe
