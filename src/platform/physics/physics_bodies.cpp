// Which Bullet objects stand for which colliders and rigidbodies, and keeping them in the world.

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/objects/game_object.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/internal/physics_state.h"
#include "platform/physics/physics_world.h"

namespace tiptoe {
namespace {

// Collision groups: static and kinematic things only ever meet dynamic bodies in the simulation;
// triggers meet nothing there (their overlaps are found by the trigger pass).
constexpr int kDynamicGroup = 1 << 0;
constexpr int kStaticGroup = 1 << 1;
constexpr int kKinematicGroup = 1 << 2;
constexpr int kTriggerGroup = 1 << 4;
// Bullet pairs two objects only when each one's group is in the other's mask. Triggers stay out on
// both sides: their own mask is 0 and their group is missing here.
constexpr int kDynamicMask = kDynamicGroup | kStaticGroup | kKinematicGroup;

// Bullet multiplies the friction of two touching objects by default, so a contact between two of
// these gets 0.36.
constexpr float kFriction = 0.6f;

// Both mode bits are cleared together before one is set, so no object is static and kinematic at
// once; neither bit means dynamic.
constexpr int kModeFlags = btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT;

// Decides whether a collider may join a Rigidbody's compound. The shape must exist, because
// RebuildCompound and ApplyMass use each part's btShape unchecked.
bool CanBePart(const ColliderEntry& e) {
  return !e.trigger && !e.controller && e.shape.kind != ShapeKind::Mesh && e.btShape;
}

// Destroys the entry along with its list slot, so other pointers to it must be dropped first.
template <class T>
void EraseEntry(std::vector<std::unique_ptr<T>>& list, const T* entry) {
  std::erase_if(list, [entry](const auto& p) { return p.get() == entry; });
}

}  // namespace

PhysicsState::PhysicsState(PhysicsWorld& world_owner) : owner(world_owner) {
  // The world keeps plain pointers to these four objects and does not own them, so they are made
  // first and must outlive it.
  configuration = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher = std::make_unique<btCollisionDispatcher>(configuration.get());
  broadphase = std::make_unique<btDbvtBroadphase>();
  solver = std::make_unique<btSequentialImpulseConstraintSolver>();
  world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                                    configuration.get());
  world->setGravity(btVector3(0, 0, 0));  // each body gets its own, following useGravity
  // Static things are re-boxed when they move; only moving ones need it every step.
  world->setForceUpdateAllAabbs(false);
}

PhysicsState::~PhysicsState() {
  // The world holds plain pointers to the objects, so they leave it before their entries are
  // freed.
  for (auto& b : bodies) world->removeRigidBody(b->body.get());
  for (auto& e : colliders)
    if (e->inWorld) world->removeRigidBody(e->object.get());
  bodies.clear();  // compounds point at their parts' shapes: they go first
  colliders.clear();
}

ColliderEntry* PhysicsState::Find(const Collider& collider) const {
  auto it = colliderIndex.find(&collider);
  return it == colliderIndex.end() ? nullptr : it->second;
}

BodyEntry* PhysicsState::Find(const Rigidbody& body) const {
  auto it = bodyIndex.find(&body);
  return it == bodyIndex.end() ? nullptr : it->second;
}

// Makes the Bullet object for a collider; a second call for the same one does nothing. Entries
// live on the heap, so the pointers kept in the index, in fresh and in Bullet's user pointer
// survive growth of the list. RefreshObject comes last because it finds the entry through the
// index, then either joins it to the object's body or puts it in the world alone.
void PhysicsState::AddCollider(Collider& collider) {
  if (Find(collider)) return;
  auto entry = std::make_unique<ColliderEntry>();
  ColliderEntry& e = *entry;
  e.collider = &collider;
  e.transform = &collider.transform();
  e.id = collider.creationId();
  e.controller = dynamic_cast<CharacterController*>(&collider) != nullptr;
  e.shape = collider.Shape();
  e.trigger = !e.controller && collider.isTrigger;
  e.scale = collider.transform().lossyScale();
  e.btShape = BuildShape(e.shape, e.scale, e.mesh);
  btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, e.btShape.get());
  info.m_friction = kFriction;
  e.object = std::make_unique<btRigidBody>(info);
  e.object->setUserPointer(&e);
  // The user index tells which entry type the user pointer leads to: a ColliderEntry here, a
  // BodyEntry in AddBody.
  e.object->setUserIndex(kColliderOwner);
  e.mode = e.controller || collider.movedByGame_ ? BodyMode::Kinematic : BodyMode::Static;
  e.bornAtStep = stepCount;
  colliderIndex[&collider] = &e;
  fresh.push_back(&e);
  colliders.push_back(std::move(entry));
  RefreshObject(*collider.gameObject());
}

void PhysicsState::RemoveCollider(Collider& collider) {
  ColliderEntry* e = Find(collider);
  if (!e) return;
  // The compound is rebuilt without this part while the part's shape still exists, as the old
  // compound points at it.
  if (BodyEntry* body = e->body) {
    std::erase(body->parts, e);
    e->body = nullptr;
    RebuildCompound(*body);
  }
  RemoveFromWorld(*e);
  colliderIndex.erase(&collider);
  std::erase(fresh, e);
  EraseEntry(colliders, e);
  LeaveAll(collider);
}

void PhysicsState::AddBody(Rigidbody& rigidbody) {
  if (Find(rigidbody)) return;
  auto entry = std::make_unique<BodyEntry>();
  BodyEntry& b = *entry;
  b.rigidbody = &rigidbody;
  b.compound = std::make_unique<btCompoundShape>();
  const Transform& t = rigidbody.transform();
  b.scale = t.lossyScale();
  b.parent = t.parent() ? t.parent()->gameObject()->Handle() : HandleId{};
  rigidbody.carried_ = false;
  b.mode = rigidbody.followsTransform() ? BodyMode::Kinematic : BodyMode::Dynamic;
  // The mass of 1 is only a starting value: ApplyMass, called from SetMode, replaces it.
  btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, b.compound.get());
  info.m_friction = kFriction;
  b.body = std::make_unique<btRigidBody>(info);
  b.body->setUserPointer(&b);
  b.body->setUserIndex(kBodyOwner);
  // Without this flag addRigidBody would overwrite a dynamic body's own gravity with the world's
  // zero each time SetMode adds it again.
  b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  // Bodies never sleep: a sleeping body would hang in the air when what it rests on goes away.
  b.body->forceActivationState(DISABLE_DEACTIVATION);
  bodyIndex[&rigidbody] = &b;
  bodies.push_back(std::move(entry));
  // The mode is already set, so this only applies the mass, adds the body with an empty compound
  // and places it. RefreshObject then moves the object's colliders in.
  SetMode(b, b.mode);
  RefreshObject(*rigidbody.gameObject());
}

void PhysicsState::RemoveBody(Rigidbody& rigidbody) {
  BodyEntry* b = Find(rigidbody);
  if (!b) return;
  world->removeRigidBody(b->body.get());
  for (ColliderEntry* part : b->parts) part->body = nullptr;
  // The index entry must go before RefreshObject runs, or the parts would be joined again to a
  // freed body.
  bodyIndex.erase(&rigidbody);
  EraseEntry(bodies, b);
  RefreshObject(*rigidbody.gameObject());  // the parts stand alone again
}

// Sorts out an object's colliders after a change: each one becomes a part of the object's body,
// stands alone in the world, or, without a shape, stays out of it. Calling it again with nothing
// changed does nothing more.
void PhysicsState::RefreshObject(GameObject& object) {
  BodyEntry* body = nullptr;
  if (Rigidbody* rb = object.GetComponent<Rigidbody>()) body = Find(*rb);
  std::vector<BodyEntry*> changed;
  for (Collider* c : object.GetComponents<Collider>()) {
    ColliderEntry* e = Find(*c);
    if (!e) continue;
    BodyEntry* want = body && CanBePart(*e) ? body : nullptr;
    if (e->body != want) {
      if (e->body) {
        std::erase(e->body->parts, e);
        changed.push_back(e->body);
      }
      e->body = want;
      if (want) {
        // Parts stay sorted by id whatever order they join in. RebuildCompound adds them in this
        // order, so child i of the compound is parts[i].
        auto at = std::upper_bound(want->parts.begin(), want->parts.end(), e,
                                   [](const ColliderEntry* x, const ColliderEntry* y) { return x->id < y->id; });
        want->parts.insert(at, e);
        changed.push_back(want);
      }
    }
    // A trigger or mesh on a rigidbody's object moves with it.
    if (!e->body && body && e->mode == BodyMode::Static) SetMode(*e, BodyMode::Kinematic);
    // A part is in the world only through its body's compound; adding it alone as well would make
    // it collide twice.
    const bool standalone = !e->body && e->btShape;
    if (standalone && !e->inWorld) {
      // Placed before it is added, since addRigidBody computes the broadphase box from the current
      // transform.
      PlaceStandalone(*e, true);
      AddToWorld(*e);
    } else if (!standalone && e->inWorld) {
      RemoveFromWorld(*e);
    }
  }
  // A body is listed once for each part gained or lost. Sorting brings equal pointers together, so
  // a body that gained three boxes is rebuilt once, not three times.
  std::sort(changed.begin(), changed.end());
  changed.erase(std::unique(changed.begin(), changed.end()), changed.end());
  for (BodyEntry* b : changed) RebuildCompound(*b);
}

// Builds the shape again from e.shape as stored in the entry and the current scale, so a new
// collider shape must be written to the entry first.
void PhysicsState::RebuildShape(ColliderEntry& e) {
  // The old shape outlives every compound and object that still points at it.
  std::unique_ptr<btTriangleMesh> oldMesh = std::move(e.mesh);
  // Declared after oldMesh and so destroyed before it: a mesh shape reads its triangles from
  // there.
  std::unique_ptr<btCollisionShape> oldShape = std::move(e.btShape);
  e.scale = e.collider->transform().lossyScale();
  e.btShape = BuildShape(e.shape, e.scale, e.mesh);
  // Leaving the world clears inWorld, which makes RefreshObject place and add a standalone
  // collider again with its new shape.
  RemoveFromWorld(e);
  e.object->setCollisionShape(e.btShape.get());
  if (e.body) RebuildCompound(*e.body);
  RefreshObject(*e.collider->gameObject());
}

// Replaces the body's compound with one built from its current parts. The old compound lives until
// the end of the method, so the body does not point at a freed shape meanwhile.
void PhysicsState::RebuildCompound(BodyEntry& b) {
  world->removeRigidBody(b.body.get());
  std::unique_ptr<btCompoundShape> old = std::move(b.compound);
  b.compound = std::make_unique<btCompoundShape>();
  b.scale = b.rigidbody->transform().lossyScale();
  Vector3 center{0, 0, 0};
  // Bullet takes the compound's origin as the centre of mass, so the parts are shifted around the
  // plain average of their centres, whatever their sizes. With a scale of 2, parts centred at x =
  // 0 and 1 lie at 0 and 2; the average is 1 and the children go to -1 and 1.
  for (const ColliderEntry* part : b.parts) center += part->shape.center * b.scale;
  if (!b.parts.empty()) center /= static_cast<float>(b.parts.size());
  b.centerOfMass = center;
  for (const ColliderEntry* part : b.parts) {
    btTransform local = btTransform::getIdentity();
    local.setOrigin(ToBullet(part->shape.center * b.scale - center));
    b.compound->addChildShape(local, part->btShape.get());
  }
  b.body->setCollisionShape(b.compound.get());
  // Passing the present mode keeps the velocities, while the mass is worked out for the new parts
  // and the body returns to the world.
  SetMode(b, b.mode);
}

void PhysicsState::AddToWorld(ColliderEntry& e) {
  if (e.inWorld || !e.btShape) return;
  btRigidBody& o = *e.object;
  int flags = o.getCollisionFlags() & ~(kModeFlags | btCollisionObject::CF_NO_CONTACT_RESPONSE);
  flags |= e.mode == BodyMode::Static ? btCollisionObject::CF_STATIC_OBJECT : btCollisionObject::CF_KINEMATIC_OBJECT;
  if (e.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  o.setCollisionFlags(flags);
  // The world re-boxes only active objects in each step, so kinematic ones must stay awake for
  // their boxes to follow them.
  if (e.mode != BodyMode::Static) o.forceActivationState(DISABLE_DEACTIVATION);
  const int group = e.trigger ? kTriggerGroup : e.mode == BodyMode::Static ? kStaticGroup : kKinematicGroup;
  world->addRigidBody(&o, group, e.trigger ? 0 : kDynamicGroup);
  e.inWorld = true;
}

void PhysicsState::RemoveFromWorld(ColliderEntry& e) {
  if (!e.inWorld) return;
  world->removeRigidBody(e.object.get());
  e.inWorld = false;
}

// Flags, group and mask are chosen when the object is added, so an object in the world has to
// leave and return to change mode.
void PhysicsState::SetMode(ColliderEntry& e, BodyMode mode) {
  const bool was = e.inWorld;
  RemoveFromWorld(e);
  e.mode = mode;
  if (was) AddToWorld(e);
}

void PhysicsState::SetMode(BodyEntry& b, BodyMode mode) {
  btRigidBody& body = *b.body;
  if (body.isInWorld()) world->removeRigidBody(&body);
  if (b.mode != mode) {
    // Changing between kinematic and dynamic starts from rest.
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
  }
  // Set before ApplyMass, which reads it to choose between kinematic and dynamic settings.
  b.mode = mode;
  ApplyMass(b);
  const bool dynamic = mode == BodyMode::Dynamic;
  world->addRigidBody(&body, dynamic ? kDynamicGroup : kKinematicGroup, dynamic ? kDynamicMask : kDynamicGroup);
  PlaceBody(b, true);
}

void PhysicsState::ApplyMass(BodyEntry& b) {
  btRigidBody& body = *b.body;
  b.mass = b.rigidbody->mass;
  if (b.mode == BodyMode::Kinematic) {
    body.setMassProps(0, btVector3(0, 0, 0));
    // Comes after setMassProps, which marks an object of zero mass as static; that bit is cleared
    // here.
    body.setCollisionFlags((body.getCollisionFlags() & ~kModeFlags) | btCollisionObject::CF_KINEMATIC_OBJECT);
    body.updateInertiaTensor();
    return;
  }
  // The floor keeps a dynamic body from reaching Bullet with zero mass, which would make it
  // static. b.mass keeps the value as the Rigidbody has it.
  const float mass = std::max(b.rigidbody->mass, kMinBodyMass);
  btVector3 inertia(0, 0, 0);
  // One part sits at the centre of mass, so its own inertia is exact; several share a box estimate.
  if (b.parts.size() == 1) b.parts.front()->btShape->calculateLocalInertia(mass, inertia);
  else if (!b.parts.empty()) b.compound->calculateLocalInertia(mass, inertia);
  body.setCollisionFlags(body.getCollisionFlags() & ~kModeFlags);
  body.setMassProps(mass, inertia);
  body.updateInertiaTensor();
  if (!b.parts.empty()) {
    // Fast small bodies are swept so they cannot jump through thin floors in one step.
    btVector3 low, high;
    b.compound->getAabb(btTransform::getIdentity(), low, high);
    const btVector3 extent = high - low;
    // Measured along the body's own axes, so its rotation does not matter. A box of 0.2 × 1 × 1
    // gives about 0.2: it is swept once it moves more than 0.1 in a step, with a sphere of radius
    // 0.04.
    const float smallest = std::min({extent.x(), extent.y(), extent.z()});
    body.setCcdMotionThreshold(smallest * 0.5f);
    body.setCcdSweptSphereRadius(smallest * 0.2f);
  }
}

}  // namespace tiptoe
