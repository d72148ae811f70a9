#pragma once
// A scene: the root objects it owns and its name. The world keeps the active scene, the scene of
// survivors ("DontDestroyOnLoad") and, while a background load runs, the scene being built.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tiptoe {

class GameObject;

class Scene {
 public:
  explicit Scene(std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  // Live scenes take part in the frame and in queries; a scene being built does not yet.
  bool isLoaded() const { return loaded_; }
  // True while the scene is being torn down for the next one: its objects' destroy hooks run.
  bool isUnloading() const { return unloading_; }
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  // An object by path of names from a root ("House/Kitchen/Door1"), active or not.
  GameObject* FindByPath(std::string_view path) const;
  // Every object of the scene, parents before children, in sibling order.
  std::vector<GameObject*> AllObjects() const;

 private:
  friend class World;
  friend class GameObject;
  friend class Transform;
  friend class Hierarchy;

  std::string name_;
  bool loaded_ = false;
  bool unloading_ = false;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace tiptoe
