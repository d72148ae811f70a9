#pragma once
// The physics world's inner state, shared by its source files and nothing else. Bullet's types are
// only declared here; the sources that use them include Bullet themselves, so that no header of
// ours pulls Bullet into game code.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/math/types.h"
#include "platform/objects/handle.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

class btBroadphaseInterface;
class btCollisionDispatcher;
class btCollisionObject;
class btCollisionShape;
class btCompoundShape;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btQuaternion;
class btRigidBody;
class btSequentialImpulseConstraintSolver;
class btTransform;
class btTriangleMesh;
class btVector3;

namespace tiptoe {

class GameObject;
class PhysicsWorld;
class Transform;
struct BodyEntry;

enum class BodyMode { Static, Kinematic, Dynamic };

// Lighter bodies are simulated with this mass (Bullet reads a zero mass as static).
inline constexpr float kMinBodyMass = 0.0001f;

// One registered collider. Standalone, it has a collision object of its own in the world; as a
// part of its object's Rigidbody, its shape is a child of that body's compound instead.
struct ColliderEntry {
  Collider* collider = nullptr;  // valid while registered
  const Transform* transform = nullptr;  // the collider's, kept at hand for the per-query checks
  std::uint64_t id = 0;          // the collider's creation id
  ColliderShape shape;           // what btShape was built from
  Vector3 scale{1, 1, 1};        // the lossy scale it was built with
  bool trigger = false;
  bool controller = false;       // a CharacterController's capsule
  std::unique_ptr<btTriangleMesh> mesh;       // declared before btShape: the shape points into it
  std::unique_ptr<btCollisionShape> btShape;  // null when the shape has no volume
  std::unique_ptr<btRigidBody> object;        // its standalone collision object
  bool inWorld = false;
  BodyEntry* body = nullptr;     // the rigidbody it is a part of, if any
  BodyMode mode = BodyMode::Static;
  std::uint64_t stamp = 0;       // PoseStamp of the transform it was placed from
  int bornAtStep = 0;            // moves before the first step are placement, not motion
};

// One registered Rigidbody and its collision object.
struct BodyEntry {
  Rigidbody* rigidbody = nullptr;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  std::vector<ColliderEntry*> parts;  // in creation order, as the compound's children
  Vector3 centerOfMass{0, 0, 0};      // in the object's space, scaled, unrotated
  Vector3 scale{1, 1, 1};
  BodyMode mode = BodyMode::Dynamic;
  std::uint64_t stamp = 0;
  HandleId parent;                    // the parent object when last looked at
  // What was last handed to Bullet, so that field changes are noticed.
  float mass = 0, drag = -1, angularDrag = -1;
  RigidbodyConstraints constraints = RigidbodyConstraints::None;
  Vector3 gravity{0, 0, 0};
  bool settled = false;               // the fields above have been applied once
};

// A pair of overlapping colliders where at least one is a trigger; `a` is the older one.
struct TriggerPair {
  std::uint64_t first = 0, second = 0;
  Ref<Collider> a, b;
  bool operator<(const TriggerPair& o) const { return first != o.first ? first < o.first : second < o.second; }
  bool operator==(const TriggerPair& o) const { return first == o.first && second == o.second; }
};

enum class TriggerEvent { Enter, Stay, Exit };

struct PhysicsState {
  explicit PhysicsState(PhysicsWorld& owner);
  ~PhysicsState();
  PhysicsState(const PhysicsState&) = delete;
  PhysicsState& operator=(const PhysicsState&) = delete;

  PhysicsWorld& owner;
  std::unique_ptr<btDefaultCollisionConfiguration> configuration;
  std::unique_ptr<btCollisionDispatcher> dispatcher;
  std::unique_ptr<btBroadphaseInterface> broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
  std::unique_ptr<btDiscreteDynamicsWorld> world;

  std::vector<std::unique_ptr<ColliderEntry>> colliders;
  std::unordered_map<const Collider*, ColliderEntry*> colliderIndex;
  std::vector<std::unique_ptr<BodyEntry>> bodies;
  std::unordered_map<const Rigidbody*, BodyEntry*> bodyIndex;
  std::vector<ColliderEntry*> fresh;  // added since the last step
  std::vector<TriggerPair> pairs;  // sorted
  int stepCount = 0;               // completed steps
  // Transform::ChangesAnywhere() when poses were last brought over for a query.
  std::uint64_t posesSyncedAtChange = 0;
  bool posesEverSynced = false;

  // Membership and Bullet objects (physics_bodies.cpp).
  ColliderEntry* Find(const Collider& collider) const;
  BodyEntry* Find(const Rigidbody& body) const;
  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);
  void AddBody(Rigidbody& body);
  void RemoveBody(Rigidbody& body);
  // Makes the object's colliders parts of its Rigidbody or standalone, as they should be.
  void RefreshObject(GameObject& object);
  void RebuildShape(ColliderEntry& entry);
  void RebuildCompound(BodyEntry& body);
  void AddToWorld(ColliderEntry& entry);
  void RemoveFromWorld(ColliderEntry& entry);
  void SetMode(ColliderEntry& entry, BodyMode mode);
  void SetMode(BodyEntry& body, BodyMode mode);
  void ApplyMass(BodyEntry& body);

  // Transforms and bodies (physics_sync.cpp).
  // Rebuilds colliders whose fields changed; freshOnly: only those added since the last step (what
  // game code sets up right after AddComponent), so queries need not look at every collider.
  void SyncFields(bool freshOnly);
  // Before a query: fresh colliders' fields and everyone's poses.
  void SyncForQuery();
  void SyncBeforeStep();
  // Notices the body's parent changing: put under one while dynamic, it is carried.
  void UpdateCarry(BodyEntry& body);
  void SyncPoses();
  void WriteBack();
  void PlaceStandalone(ColliderEntry& entry, bool teleport);
  void PlaceBody(BodyEntry& body, bool teleport);

  // Trigger events (physics_triggers.cpp).
  void UpdateTriggers();
  // Ends every pair of this collider at once, with OnTriggerExit on both sides.
  void LeaveAll(const Collider& collider);
  bool IsLive(const TriggerPair& pair) const;
  void Deliver(const TriggerPair& pair, TriggerEvent event);
};

// A collision object's user index says what its user pointer is.
inline constexpr int kColliderOwner = 1;  // a ColliderEntry
inline constexpr int kBodyOwner = 2;      // a BodyEntry

// What a Bullet collision object belongs to; the child index picks a part of a body's compound.
Collider* ColliderOf(const btCollisionObject* object, int childIndex);
GameObject* GameObjectOf(const btCollisionObject* object);
bool IsTriggerObject(const btCollisionObject* object);
// True for colliders that move (kinematic, dynamic, controllers); static ones never pair up.
bool IsMoverObject(const btCollisionObject* object);

// A hash of the versions and identities of a transform and its ancestors: it changes whenever the
// transform's world pose or scale may have changed.
std::uint64_t PoseStamp(const Transform& transform);

// Bullet shapes (physics_shapes.cpp). Null when the shape has no volume (a degenerate mesh).
std::unique_ptr<btCollisionShape> BuildShape(const ColliderShape& shape, const Vector3& scale,
                                             std::unique_ptr<btTriangleMesh>& mesh);

// Conversions (physics_shapes.cpp).
btVector3 ToBullet(const Vector3& v);
Vector3 FromBullet(const btVector3& v);
btQuaternion ToBullet(const Quaternion& q);
Quaternion FromBullet(const btQuaternion& q);
btTransform MakeTransform(const Vector3& position, const Quaternion& rotation);

}  // namespace tiptoe
