// Trigger events: which trigger pairs overlap after each step, and telling both objects.

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <iterator>

#include "platform/objects/component_fault.h"
#include "platform/objects/game_object.h"
#include "platform/objects/scene.h"
#include "platform/physics/internal/physics_state.h"

namespace tiptoe {
namespace {

TriggerPair MakePair(Collider& x, Collider& y) {
  TriggerPair pair;
  Collider* a = &x;
  Collider* b = &y;
  if (b->creationId() < a->creationId()) std::swap(a, b);
  pair.first = a->creationId();
  pair.second = b->creationId();
  pair.a = a;
  pair.b = b;
  return pair;
}

// A trigger never pairs with a collider of its own object, which is also all a rigid body is made
// of: the player's controller is not inside the player's own volume.
bool SameBody(const Collider& trigger, const Collider& other) { return trigger.gameObject() == other.gameObject(); }

// Everything one trigger overlaps, as pairs. Two static colliders never pair: neither can have
// moved into the other.
class TriggerContacts : public btCollisionWorld::ContactResultCallback {
 public:
  TriggerContacts(const ColliderEntry& trigger, std::vector<TriggerPair>& found)
      : trigger_(trigger), self_(trigger.object.get()), moves_(trigger.mode != BodyMode::Static), found_(found) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return other != self_ && (moves_ || IsMoverObject(other));
  }

  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* first, int, int firstIndex,
                           const btCollisionObjectWrapper* second, int, int secondIndex) override {
    if (point.getDistance() > 0) return 0;  // near, not touching
    const bool selfFirst = first->getCollisionObject() == self_;
    Collider* other = selfFirst ? ColliderOf(second->getCollisionObject(), secondIndex)
                                : ColliderOf(first->getCollisionObject(), firstIndex);
    if (other && !SameBody(*trigger_.collider, *other)) found_.push_back(MakePair(*trigger_.collider, *other));
    return 0;
  }

 private:
  const ColliderEntry& trigger_;
  const btCollisionObject* self_;
  bool moves_;
  std::vector<TriggerPair>& found_;
};

void Send(GameObject& object, TriggerEvent event, Collider& other, const PhysicsState& state, const TriggerPair& pair) {
  // Index loop: a receiver may add components.
  for (std::size_t i = 0; i < object.components().size(); ++i) {
    // A receiver may have ended the pair (deactivating one side); its exit has gone out already.
    if (event != TriggerEvent::Exit && !state.IsLive(pair)) return;
    Component& c = *object.components()[i];
    if (c.IsDestroying() || c.faulted()) continue;
    switch (event) {
      case TriggerEvent::Enter: RunGuarded(c, "OnTriggerEnter", [&] { c.OnTriggerEnter(other); }); break;
      case TriggerEvent::Stay: RunGuarded(c, "OnTriggerStay", [&] { c.OnTriggerStay(other); }); break;
      case TriggerEvent::Exit: RunGuarded(c, "OnTriggerExit", [&] { c.OnTriggerExit(other); }); break;
    }
  }
}

}  // namespace

void PhysicsState::UpdateTriggers() {
  std::vector<TriggerPair> found;
  for (const auto& p : colliders) {
    const ColliderEntry& e = *p;
    if (!e.trigger || !e.inWorld) continue;
    TriggerContacts contacts(e, found);
    world->contactTest(e.object.get(), contacts);
  }
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());

  std::vector<TriggerPair> exits, enters, stays;
  std::set_difference(pairs.begin(), pairs.end(), found.begin(), found.end(), std::back_inserter(exits));
  std::set_difference(found.begin(), found.end(), pairs.begin(), pairs.end(), std::back_inserter(enters));
  std::set_intersection(found.begin(), found.end(), pairs.begin(), pairs.end(), std::back_inserter(stays));
  pairs = std::move(found);
  // Exits first: leaving one zone for the next in a single step ends in the new zone.
  for (const TriggerPair& pair : exits) Deliver(pair, TriggerEvent::Exit);
  for (const TriggerPair& pair : enters) Deliver(pair, TriggerEvent::Enter);
  for (const TriggerPair& pair : stays) Deliver(pair, TriggerEvent::Stay);
}

void PhysicsState::LeaveAll(const Collider& collider) {
  const std::uint64_t id = collider.creationId();
  std::vector<TriggerPair> leaving;
  std::erase_if(pairs, [&](const TriggerPair& p) {
    if (p.first != id && p.second != id) return false;
    leaving.push_back(p);
    return true;
  });
  for (const TriggerPair& pair : leaving) Deliver(pair, TriggerEvent::Exit);
}

bool PhysicsState::IsLive(const TriggerPair& pair) const {
  return std::binary_search(pairs.begin(), pairs.end(), pair);
}

void PhysicsState::Deliver(const TriggerPair& pair, TriggerEvent event) {
  Collider* a = pair.a.Get();
  Collider* b = pair.b.Get();
  if (!a || !b) return;
  if (event != TriggerEvent::Exit && !IsLive(pair)) return;
  // A scene on its way out says nothing: its objects are gone, not leaving.
  if (a->gameObject()->scene()->isUnloading() || b->gameObject()->scene()->isUnloading()) return;
  Send(*a->gameObject(), event, *b, *this, pair);
  Send(*b->gameObject(), event, *a, *this, pair);
}

}  // namespace tiptoe
