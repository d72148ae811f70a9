#pragma once
// The live objects and the rules of their lifetime: creation and activation hooks, deferred
// destruction, the stable creation order that updates and queries follow, and scene swaps.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/objects/creation_order_list.h"
#include "platform/objects/handle.h"
#include "platform/objects/scene.h"
#include "platform/objects/update_list.h"

namespace tiptoe {

class Component;
class GameObject;
class Object;
class Scheduler;

class World {
 public:
  explicit World(Scheduler& scheduler);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& Current();
  // The running world, or nullptr when no engine runs (content checks create components bare).
  static World* TryCurrent();
  // Destroys every object of every scene, with their hooks.
  void Clear();

  Scene& ActiveScene() { return *active_; }
  Scene& PersistentScene() { return *persistent_; }
  // Where new objects go: the scene being built, if any, else the active scene.
  Scene& CreationScene() { return building_ ? *building_ : *active_; }

  // Live components and objects in creation order (destroyed ones leave at the end of the frame).
  // The reference stays good until the next teardown or creation.
  const std::vector<Component*>& Components() const { return components_.Items(); }
  const std::vector<GameObject*>& Objects() const { return objects_.Items(); }

  // Frame phases that belong to the world.
  void StartPending();
  void UpdateAll();
  void LateUpdateAll();
  void FixedUpdateAll();
  void FlushDestroyed();

  // Builds a scene off-line: objects created meanwhile go into it, with no hooks run.
  void BeginBuilding(Scene& scene);
  void EndBuilding();
  // Destroys the active scene's objects (with their hooks) and makes `next` the active scene,
  // waking its objects.
  void ReplaceActiveScene(std::unique_ptr<Scene> next);

  // Hooks from the object model.
  void ObjectCreated(GameObject& object);
  void ComponentAdded(Component& component);
  void ActiveChanged(GameObject& object);
  void EnabledChanged(Component& component);
  void RequestDestroy(GameObject& object);
  void RequestDestroy(Component& component);
  void MoveToPersistent(GameObject& root);

 private:
  void Register(GameObject& object);
  void RegisterTree(GameObject& object);
  // Gives the component its creation order and its places in the lists.
  void List(Component& component);
  // Brings the update lists' run flags in line with the component's state.
  void RefreshRuns(const Component& component);
  void Wake(Component& component);
  void WakeTree(GameObject& object);
  void SetHierarchyActive(GameObject& object, bool parentActive);
  void Enable(Component& component);
  void Disable(Component& component);
  void TearDown(GameObject& object);
  void TearDown(Component& component);
  // Frees what a batch of destroys has torn down.
  void Delete(const std::vector<HandleId>& batch);
  void CompactLists();

  Scheduler& scheduler_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  Scene* building_ = nullptr;
  CreationOrderList<Component> components_;
  UpdateList updaters_, lateUpdaters_, fixedUpdaters_;
  CreationOrderList<GameObject> objects_;
  std::vector<Component*> pendingStart_;
  std::vector<HandleId> pendingDestroy_;
  // Torn down since the lists were last brought up to date: queries still list them until then.
  std::vector<Component*> tornComponents_;
  std::vector<GameObject*> tornObjects_;
  std::uint64_t nextOrder_ = 1;  // for components and objects alike: keys of the lists
};

}  // namespace tiptoe
