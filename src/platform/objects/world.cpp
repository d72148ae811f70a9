#include "platform/objects/world.h"
#include "platform/log/check.h"

#include <algorithm>
#include <utility>

#include "platform/log/debug_log.h"
#include "platform/objects/component.h"
#include "platform/objects/component_fault.h"
#include "platform/objects/game_object.h"
#include "platform/objects/hierarchy.h"
#include "platform/sequences/scheduler.h"

namespace tiptoe {
namespace {

World* g_current = nullptr;

}  // namespace

World::World(Scheduler& scheduler)
    : scheduler_(scheduler),
      active_(std::make_unique<Scene>("Untitled")),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad")) {
  TIPTOE_VERIFY(!g_current, "one world at a time");
  active_->loaded_ = true;
  persistent_->loaded_ = true;
  g_current = this;
}

World::~World() {
  Clear();
  g_current = nullptr;
}

void World::Clear() {
  // The end of the run: every object goes, with its destroy hooks, like at a scene change. Hooks
  // may make new objects; those go in the next round.
  bool tore = true;
  while (tore) {
    tore = false;
    for (Scene* scene : {active_.get(), persistent_.get()})
      for (std::size_t i = 0; i < scene->roots_.size(); ++i)
        if (!scene->roots_[i]->torn_) {
          TearDown(*scene->roots_[i]);
          tore = true;
        }
    FlushDestroyed();
  }
  CompactLists();
  active_->roots_.clear();
  persistent_->roots_.clear();
}

World* World::TryCurrent() { return g_current; }

World& World::Current() {
  TIPTOE_VERIFY(g_current, "no engine is running");
  return *g_current;
}

const std::vector<Component*>& AllComponentsInCreationOrder() { return World::Current().Components(); }

bool IsFindable(const Component& component, bool includeInactive) {
  return includeInactive || component.gameObject()->activeInHierarchy();
}

void World::ObjectCreated(GameObject& object) {
  if (object.scene()->isLoaded()) Register(object);
}

void World::Register(GameObject& object) {
  object.order_ = nextOrder_++;
  objects_.Add(&object, object.order_);
}

void World::ComponentAdded(Component& c) {
  GameObject& owner = *c.gameObject();
  if (!owner.scene()->isLoaded()) return;  // woken with its scene
  List(c);
  if (owner.activeInHierarchy()) Wake(c);
}

void World::List(Component& c) {
  c.order_ = nextOrder_++;
  components_.Add(&c, c.order_);
  if (c.Type().hasUpdate) updaters_.Add(c, c.order_);
  if (c.Type().hasLateUpdate) lateUpdaters_.Add(c, c.order_);
  if (c.Type().hasFixedUpdate) fixedUpdaters_.Add(c, c.order_);
}

void World::RefreshRuns(const Component& c) {
  const bool runs = c.live_ && c.started_ && !c.torn_;
  if (c.Type().hasUpdate) updaters_.SetRuns(c.order_, runs);
  if (c.Type().hasLateUpdate) lateUpdaters_.SetRuns(c.order_, runs);
  if (c.Type().hasFixedUpdate) fixedUpdaters_.SetRuns(c.order_, runs);
}

void World::RegisterTree(GameObject& object) {
  Hierarchy::Walk(object, [this](GameObject& o) {
    Register(o);
    for (auto& c : o.components_) List(*c);
  });
}

void World::Wake(Component& c) {
  if (!c.awoken_) {
    c.awoken_ = true;
    // A throwing Awake leaves the component faulted, so disabled: it is neither enabled nor started.
    RunGuarded(c, "Awake", [&c] { c.Awake(); });
  }
  // Awake may have switched its own object off or disabled itself.
  if (c.enabled_ && !c.live_ && !c.torn_ && c.gameObject()->activeInHierarchy()) Enable(c);
}

void World::WakeTree(GameObject& object) {
  Hierarchy::Walk(object, [this](GameObject& o) {
    // A hook may switch this object or an ancestor off: what is left of it stays asleep.
    for (std::size_t i = 0; i < o.components_.size() && o.activeInHierarchy_ && !o.torn_; ++i)
      Wake(*o.components_[i]);
  });
}

void World::Enable(Component& c) {
  c.live_ = true;
  RefreshRuns(c);
  // A throwing OnEnable disables the component again (with its OnDisable, to undo what it did).
  if (!RunGuarded(c, "OnEnable", [&c] { c.OnEnable(); })) return;
  if (!c.started_) pendingStart_.push_back(&c);
}

void World::Disable(Component& c) {
  c.live_ = false;
  RefreshRuns(c);
  RunGuarded(c, "OnDisable", [&c] { c.OnDisable(); });
}

void World::ActiveChanged(GameObject& object) {
  const GameObject* parent = object.parent_;
  SetHierarchyActive(object, parent ? parent->activeInHierarchy_ : true);
}

void World::SetHierarchyActive(GameObject& o, bool parentActive) {
  const bool active = parentActive && o.activeSelf_;
  if (active == o.activeInHierarchy_) return;  // nothing below changes either
  o.activeInHierarchy_ = active;
  if (o.scene_->isLoaded() && !o.torn_) {
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
      Component& c = *o.components_[i];
      if (c.torn_) continue;
      if (active) {
        Wake(c);
        // Its Awake or OnEnable switched this object (or an ancestor) off again: the switch-off
        // has already run over everything below, and nothing more of it may wake.
        if (!o.activeInHierarchy_) return;
      } else {
        if (c.live_) Disable(c);
        scheduler_.StopAll(c);
      }
    }
  }
  for (std::size_t i = 0; i < o.children_.size(); ++i) {
    if (active && !o.activeInHierarchy_) return;
    SetHierarchyActive(*o.children_[i], o.activeInHierarchy_);
  }
}

void World::EnabledChanged(Component& c) {
  if (!c.gameObject()->scene()->isLoaded() || !c.awoken_ || c.torn_) return;
  if (!c.gameObject()->activeInHierarchy()) return;
  if (c.enabled_ && !c.live_) Enable(c);
  else if (!c.enabled_ && c.live_) Disable(c);
}

void World::StartPending() {
  // Components created by a Start get their own Start in the same frame, before any Update.
  while (!pendingStart_.empty()) {
    std::vector<Component*> batch;
    batch.swap(pendingStart_);
    for (Component* c : batch) {
      if (c->started_ || !c->live_ || c->torn_) continue;  // a disabled one is queued again on enable
      c->started_ = true;
      RefreshRuns(*c);
      RunGuarded(*c, "Start", [c] { c->Start(); });
    }
  }
}

// Components added during a walk wait for their Start, next frame.
void World::UpdateAll() {
  updaters_.Walk([](Component& c) { RunGuarded(c, "Update", [&c] { c.Update(); }); });
}

void World::LateUpdateAll() {
  lateUpdaters_.Walk([](Component& c) { RunGuarded(c, "LateUpdate", [&c] { c.LateUpdate(); }); });
}

void World::FixedUpdateAll() {
  fixedUpdaters_.Walk([](Component& c) { RunGuarded(c, "FixedUpdate", [&c] { c.FixedUpdate(); }); });
}

void World::RequestDestroy(GameObject& object) {
  if (object.IsDestroying()) return;
  Hierarchy::Walk(object, [](GameObject& o) {
    o.MarkDestroying();
    for (auto& c : o.components_) c->MarkDestroying();
  });
  pendingDestroy_.push_back(object.Handle());
}

void World::RequestDestroy(Component& component) {
  if (component.IsDestroying()) return;
  component.MarkDestroying();
  pendingDestroy_.push_back(component.Handle());
}

void World::TearDown(Component& c) {
  if (c.torn_) return;
  c.MarkDestroying();  // whatever its hooks set off (trigger exits…) can tell it is on its way out
  if (c.live_) Disable(c);
  // A throwing OnDestroy is reported and the teardown goes on: the component still goes.
  if (c.awoken_) RunGuarded(c, "OnDestroy", [&c] { c.OnDestroy(); });
  c.torn_ = true;
  if (c.Type().hasUpdate) updaters_.MarkGone(c.order_);
  if (c.Type().hasLateUpdate) lateUpdaters_.MarkGone(c.order_);
  if (c.Type().hasFixedUpdate) fixedUpdaters_.MarkGone(c.order_);
  scheduler_.StopAll(c);
  scheduler_.CancelInvokes(c);
  tornComponents_.push_back(&c);
}

void World::TearDown(GameObject& o) {
  if (o.torn_) return;
  o.MarkDestroying();
  for (std::size_t i = 0; i < o.components_.size(); ++i) TearDown(*o.components_[i]);
  for (std::size_t i = 0; i < o.children_.size(); ++i) TearDown(*o.children_[i]);
  o.torn_ = true;
  tornObjects_.push_back(&o);
}

void World::FlushDestroyed() {
  // Destroy hooks may destroy more; keep going until nothing is left.
  while (!pendingDestroy_.empty()) {
    std::vector<HandleId> batch;
    batch.swap(pendingDestroy_);
    for (HandleId id : batch) {
      Object* target = HandleTable::Resolve(id);
      if (auto* o = dynamic_cast<GameObject*>(target)) TearDown(*o);
      else if (auto* c = dynamic_cast<Component*>(target)) TearDown(*c);
    }
    // Every hook has run and the lists forget the pointers; now the memory goes.
    CompactLists();
    Delete(batch);
  }
  CompactLists();
}

void World::Delete(const std::vector<HandleId>& batch) {
  // By handle, as freeing an object frees children and components that may be in the batch too.
  for (HandleId id : batch) {
    Object* target = HandleTable::Resolve(id);
    if (auto* o = dynamic_cast<GameObject*>(target)) {
      // Dropping what Detach hands back deletes the object, its children and components; their
      // handles go empty.
      Hierarchy::Detach(*o).reset();
    } else if (auto* c = dynamic_cast<Component*>(target)) {
      std::erase_if(c->owner_->components_, [c](const auto& p) { return p.get() == c; });
    }
  }
}

void World::CompactLists() {
  // What was torn down leaves the lists before its memory goes. Each leaves a gap found by its
  // key, so this costs what was torn down, not what is still alive.
  for (const Component* c : tornComponents_) components_.Remove(c->order_);
  for (const GameObject* o : tornObjects_) objects_.Remove(o->order_);
  // Components made and enabled since the last Start pass only: a short list.
  if (!tornComponents_.empty()) std::erase_if(pendingStart_, [](const Component* c) { return c->torn_; });
  tornComponents_.clear();
  tornObjects_.clear();
  components_.Tidy();
  objects_.Tidy();
  updaters_.RemoveGone();
  lateUpdaters_.RemoveGone();
  fixedUpdaters_.RemoveGone();
}

void World::BeginBuilding(Scene& scene) {
  TIPTOE_VERIFY(!building_, "one scene is built at a time");
  building_ = &scene;
}

void World::EndBuilding() { building_ = nullptr; }

void World::ReplaceActiveScene(std::unique_ptr<Scene> next) {
  // The old scene stays the active one until its teardown ends, so destroy hooks can still look
  // objects up and create new ones (a manager found or made on the way out). What they make in it
  // goes down with it, in the next round; what they move to the survivors stays.
  active_->unloading_ = true;
  bool tore = true;
  while (tore) {
    tore = false;
    // Index loop over a list that shrinks when a hook moves a root to the survivors: the next
    // round picks up what a move skipped.
    for (std::size_t i = 0; i < active_->roots_.size(); ++i)
      if (!active_->roots_[i]->torn_) {
        TearDown(*active_->roots_[i]);
        tore = true;
      }
  }
  CompactLists();
  std::unique_ptr<Scene> old = std::exchange(active_, std::move(next));
  old.reset();
  active_->loaded_ = true;
  for (auto& root : active_->roots_) RegisterTree(*root);
  // By handle, from a list taken first: an Awake may move its root to the survivors, destroy
  // another root or make new ones (those wake as they are made).
  std::vector<HandleId> roots;
  roots.reserve(active_->roots_.size());
  for (auto& root : active_->roots_) roots.push_back(root->Handle());
  for (HandleId id : roots)
    if (auto* root = dynamic_cast<GameObject*>(HandleTable::Resolve(id)); root && !root->torn_) WakeTree(*root);
}

void World::MoveToPersistent(GameObject& root) {
  if (root.parent_) {
    Debug::LogWarning("DontDestroyOnLoad only works for root objects: '" + root.Path() + "' stays in its scene");
    return;
  }
  if (root.scene_ == persistent_.get()) return;
  Hierarchy::Attach(Hierarchy::Detach(root), nullptr, *persistent_);
}

}  // namespace tiptoe
