// Ray casts for the game, and the capsule sweeps and overlap tests the character controller
// moves with.

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/objects/game_object.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/internal/physics_state.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"

namespace tiptoe {
namespace {

// A checked ray from MakeRay: direction has unit length, and length is above zero and at most
// kMaxRayDistance.
struct Ray {
  Vector3 origin, direction;
  float length;
};

std::optional<Ray> MakeRay(const Vector3& origin, const Vector3& direction, float maxDistance) {
  const float length = glm::length(direction);
  // A NaN or infinity in any coordinate makes the sum non-finite, so one test covers all three.
  if (!std::isfinite(length) || length < 1e-12f || !std::isfinite(origin.x + origin.y + origin.z)) return std::nullopt;
  if (!(maxDistance > 0)) return std::nullopt;  // also NaN
  // The distance counts in world units, not in lengths of the given direction: (0, 0, 2) with a
  // distance of 3 reaches 3 units. The cap keeps the end point finite even for an infinite
  // distance.
  return Ray{origin, direction / length, std::min(maxDistance, Physics::kMaxRayDistance)};
}

// Sees colliders on the mask's layers (read now, so layer changes count at once), and triggers
// only when asked to.
class RayFilter : public btCollisionWorld::RayResultCallback {
 public:
  RayFilter(int layerMask, bool triggers) : layerMask_(layerMask), triggers_(triggers) {}

  // Replaces Bullet's own test of groups and masks. That is why rays can find triggers, which are
  // in the world with a mask of 0. Objects without a game object are passed over.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const GameObject* owner = GameObjectOf(object);
    return owner && Layers::InMask(owner->layer(), layerMask_) && (triggers_ || !IsTriggerObject(object));
  }

 protected:
  struct Found {
    const btCollisionObject* object;
    int child;
    float fraction;
    btVector3 normal;
  };
  static Found Read(const btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) {
    // Bullet puts a compound's child index or a mesh's triangle index in this field; shapes
    // without such info get -1. It is copied now because the info lives only during the callback.
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    // A normal in the object's local space is rotated into world space; a direction needs no
    // translation.
    const btVector3 normal = normalInWorldSpace ? r.m_hitNormalLocal
                                                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return {r.m_collisionObject, child, static_cast<float>(r.m_hitFraction), normal};
  }

 private:
  int layerMask_;
  bool triggers_;
};

class NearestRay : public RayFilter {
 public:
  using RayFilter::RayFilter;
  // Lowering m_closestHitFraction lets Bullet skip whatever lies farther along the ray. Hits can
  // arrive in any order, so farther ones are still refused here.
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    if (r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
    best = Read(r, normalInWorldSpace);
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    return r.m_hitFraction;
  }
  std::optional<Found> best;
};

class EveryRay : public RayFilter {
 public:
  using RayFilter::RayFilter;
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    all.push_back(Read(r, normalInWorldSpace));
    // The fraction stays at its starting value, so nearer hits do not hide farther ones. The hits
    // come unsorted.
    return m_closestHitFraction;
  }
  std::vector<Found> all;
};

// Turns a raw hit into a RaycastHit, or nothing when no collider stands behind it. A fraction of
// 0.25 on a ray of length 8 gives a distance of 2.
template <class Found>
std::optional<RaycastHit> ToHit(const Ray& ray, const Found& f) {
  Collider* collider = ColliderOf(f.object, f.child);
  if (!collider) return std::nullopt;
  RaycastHit hit;
  hit.collider = collider;
  hit.gameObject = collider->gameObject();
  hit.distance = f.fraction * ray.length;
  hit.point = ray.origin + ray.direction * hit.distance;
  Vector3 normal = FromBullet(f.normal);
  const float length = glm::length(normal);
  // A normal too short to normalise is replaced by the direction back along the ray.
  normal = length > 1e-6f ? normal / length : -ray.direction;
  // The normal is turned against the ray, so a triangle hit from behind still reports the side the
  // ray came from.
  hit.normal = glm::dot(normal, ray.direction) > 0 ? -normal : normal;
  return hit;
}

// UseGlobal falls back to the world's own setting; otherwise only Collide sees triggers.
bool SeesTriggers(QueryTriggerInteraction mode, bool byDefault) {
  return mode == QueryTriggerInteraction::UseGlobal ? byDefault : mode == QueryTriggerInteraction::Collide;
}

// What a controller's capsule meets: non-trigger colliders outside its own hierarchy (which holds
// what the player carries).
bool ControllerMeets(const btCollisionObject* other, const btCollisionObject* self, const Transform& root) {
  if (other == self || IsTriggerObject(other)) return false;
  const GameObject* owner = GameObjectOf(other);
  return owner && !owner->transform().IsChildOf(root);
}

// Keeps the first surface that blocks a capsule's motion. The direction must have unit length for
// the slope limit in addSingleResult to hold.
class ControllerSweep : public btCollisionWorld::ConvexResultCallback {
 public:
  ControllerSweep(const btCollisionObject* self, const Transform& root, const btVector3& direction)
      : self_(self), root_(root), direction_(direction) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return ControllerMeets(static_cast<const btCollisionObject*>(proxy->m_clientObject), self_, root_);
  }

  // Moving along (1, 0, 0), a floor with normal (0, 1, 0) gives a dot product of 0 and is ignored,
  // while a wall with normal (-1, 0, 0) gives -1 and blocks. Refused hits leave the fraction
  // alone, so the sweep goes on looking behind them.
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                           : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // Surfaces the motion leaves or runs along do not block it: that is how it slides free.
    if (n.dot(direction_) > -1e-3f || r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    normal = n;
    point = r.m_hitPointLocal;  // world space for sweeps
    hit = true;
    return r.m_hitFraction;
  }

  bool hit = false;
  btVector3 normal{0, 0, 0}, point{0, 0, 0};

 private:
  const btCollisionObject* self_;
  const Transform& root_;
  btVector3 direction_;
};

// The base class records the nearest hit; only the choice of objects differs, so the ray meets
// what the capsule would.
class ControllerRay : public btCollisionWorld::ClosestRayResultCallback {
 public:
  ControllerRay(const btVector3& from, const btVector3& to, const btCollisionObject* self, const Transform& root)
      : ClosestRayResultCallback(from, to), self_(self), root_(root) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return ControllerMeets(static_cast<const btCollisionObject*>(proxy->m_clientObject), self_, root_);
  }

 private:
  const btCollisionObject* self_;
  const Transform& root_;
};

// Finds the deepest overlap and the push that undoes it. Other contacts are dropped, so one push
// need not clear a capsule that overlaps several things.
class ControllerContacts : public btCollisionWorld::ContactResultCallback {
 public:
  ControllerContacts(const btCollisionObject* self, const Transform& root) : self_(self), root_(root) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return ControllerMeets(static_cast<const btCollisionObject*>(proxy->m_clientObject), self_, root_);
  }

  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* first, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    // Negative when the shapes overlap, so smaller means deeper.
    const float distance = point.getDistance();
    if (distance >= deepest) return 0;
    deepest = distance;
    // The normal points from the second object to the first.
    push = (first->getCollisionObject() == self_ ? point.m_normalWorldOnB : -point.m_normalWorldOnB) * -distance;
    return 0;
  }

  float deepest = -1e-4f;  // touching is not overlapping
  btVector3 push{0, 0, 0};

 private:
  const btCollisionObject* self_;
  const Transform& root_;
};

}  // namespace

std::optional<RaycastHit> PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                int layerMask, QueryTriggerInteraction triggers) {
  const std::optional<Ray> ray = MakeRay(origin, direction, maxDistance);
  if (!ray) return std::nullopt;
  // Done only once the ray is known to be valid. With autoSyncTransforms off, the ray meets the
  // poses of the last sync.
  if (autoSyncTransforms) state_->SyncForQuery();
  NearestRay found(layerMask, SeesTriggers(triggers, raycastsHitTriggers));
  // Fractions run from 0 at from to 1 at to, so ToHit must multiply them by this same ray length.
  const btVector3 from = ToBullet(ray->origin), to = ToBullet(ray->origin + ray->direction * ray->length);
  state_->world->rayTest(from, to, found);
  if (!found.best) return std::nullopt;
  return ToHit(*ray, *found.best);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                 int layerMask, QueryTriggerInteraction triggers) {
  const std::optional<Ray> ray = MakeRay(origin, direction, maxDistance);
  if (!ray) return {};
  if (autoSyncTransforms) state_->SyncForQuery();
  EveryRay found(layerMask, SeesTriggers(triggers, raycastsHitTriggers));
  const btVector3 from = ToBullet(ray->origin), to = ToBullet(ray->origin + ray->direction * ray->length);
  state_->world->rayTest(from, to, found);
  // A mesh reports each triangle it crosses: keep each collider's nearest.
  std::map<std::uint64_t, RaycastHit> nearest;
  for (const auto& f : found.all) {
    const std::optional<RaycastHit> hit = ToHit(*ray, f);
    if (!hit) continue;
    // Keyed by collider, not by Bullet object, so two colliders that are parts of one body each
    // keep their own hit.
    auto [it, added] = nearest.try_emplace(hit->collider->creationId(), *hit);
    if (!added && hit->distance < it->second.distance) it->second = *hit;
  }
  std::vector<RaycastHit> hits;
  hits.reserve(nearest.size());
  for (auto& [id, hit] : nearest) hits.push_back(hit);
  // The map yields hits by creation id and the sort is stable, so equal distances come out in
  // creation order.
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return hits;
}

// Sweeps the controller's capsule between two centre positions and returns the first blocking hit.
// Unlike Raycast it does not sync transforms, so the world must already match them.
std::optional<PhysicsWorld::SweepHit> PhysicsWorld::SweepController(const CharacterController& controller,
                                                                    const Vector3& from, const Vector3& to) {
  const ColliderEntry* e = state_->Find(controller);
  const float length = glm::length(to - from);
  // Written as a negated comparison so that a NaN length is refused too, before the division
  // below.
  if (!e || !e->btShape || !(length > 1e-6f)) return std::nullopt;
  const auto* shape = static_cast<const btConvexShape*>(e->btShape.get());
  // The capsule is swept upright, whatever the rotation of the controller's transform.
  const btQuaternion upright(0, 0, 0, 1);
  ControllerSweep sweep(e->object.get(), controller.transform(), ToBullet((to - from) / length));
  state_->world->convexSweepTest(shape, btTransform(upright, ToBullet(from)), btTransform(upright, ToBullet(to)), sweep);
  if (!sweep.hit) return std::nullopt;
  SweepHit hit;
  hit.distance = sweep.m_closestHitFraction * length;
  hit.point = FromBullet(sweep.point);
  hit.normal = glm::normalize(FromBullet(sweep.normal));
  return hit;
}

// Casts a thin ray instead of the capsule, with the same choice of objects. There is no test
// against the direction of motion here.
std::optional<PhysicsWorld::SweepHit> PhysicsWorld::ProbeController(const CharacterController& controller,
                                                                    const Vector3& from, const Vector3& to) {
  const ColliderEntry* e = state_->Find(controller);
  if (!e) return std::nullopt;
  ControllerRay ray(ToBullet(from), ToBullet(to), e->object.get(), controller.transform());
  state_->world->rayTest(ray.m_rayFromWorld, ray.m_rayToWorld, ray);
  if (!ray.hasHit()) return std::nullopt;
  SweepHit hit;
  hit.distance = ray.m_closestHitFraction * glm::length(to - from);
  hit.point = FromBullet(ray.m_hitPointWorld);
  hit.normal = glm::normalize(FromBullet(ray.m_hitNormalWorld));
  return hit;
}

Vector3 PhysicsWorld::ControllerPenetration(const CharacterController& controller, const Vector3& at) {
  ColliderEntry* e = state_->Find(controller);
  if (!e || !e->btShape) return {0, 0, 0};
  // The object stays at this pose after the call, with neither its broadphase box nor its stamp
  // updated; PlaceController does both. contactTest works out the box it needs from this
  // transform.
  e->object->setWorldTransform(btTransform(btQuaternion(0, 0, 0, 1), ToBullet(at)));
  ControllerContacts contacts(e->object.get(), controller.transform());
  state_->world->contactTest(e->object.get(), contacts);
  return FromBullet(contacts.push);
}

void PhysicsWorld::PlaceController(const CharacterController& controller, const Vector3& at) {
  ColliderEntry* e = state_->Find(controller);
  if (!e) return;
  e->object->setWorldTransform(btTransform(btQuaternion(0, 0, 0, 1), ToBullet(at)));
  // Queries search by broadphase box, so without this they would look for the controller at its
  // old place until the next step. An object outside the world has no box to update.
  if (e->inWorld) state_->world->updateSingleAabb(e->object.get());
  // The stamp comes from the transform as it is now, not from the position passed in.
  e->stamp = PoseStamp(controller.transform());
}

}  // namespace tiptoe
