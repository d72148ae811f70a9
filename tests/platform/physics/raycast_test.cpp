/*
 * Fires rays at small scenes of colliders and checks range, ordering, layer masks, trigger
 * settings, transform syncing, shape scaling and bad input. Each test creates its own Engine
 * first, then the objects, and then asks through the static Physics functions, which take no
 * engine argument. Several tests query without a single step in between, so they also rely on new
 * colliders being visible to queries straight away.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/log/debug_log.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_fixture.h"

namespace tiptoe {
namespace {

using physics_test::MakeBox;
using physics_test::MakeSphere;
using physics_test::StepFixed;

constexpr Vector3 kForwardRay{0, 0, 1};

// A unit box whose near face is `distance` ahead of the origin along +z.
GameObject* BoxAhead(const std::string& name, float distance) { return MakeBox(name, {0, 0, distance + 0.5f}); }

TEST(Raycasts, ReachExactlyTheirMaximumDistance) {
  struct Case {
    float faceDistance;
    bool hits;
  };
  // The limit of 3.2 lies between the two faces: 3.1 is just within reach and 3.3 is just beyond
  // it.
  for (const Case c : {Case{3.1f, true}, Case{3.3f, false}}) {
    SCOPED_TRACE(c.faceDistance);
    Engine engine;
    GameObject* target = BoxAhead("Target", c.faceDistance);
    const auto hit = Physics::Raycast({0, 0, 0}, kForwardRay, 3.2f);
    ASSERT_EQ(hit.has_value(), c.hits);
    // The miss case ends here, because reading through an empty optional would be undefined.
    if (!hit) continue;
    EXPECT_EQ(hit->gameObject, target);
    EXPECT_EQ(hit->collider, target->GetComponent<Collider>());
    EXPECT_NEAR(hit->distance, 3.1f, 1e-3f);
    EXPECT_NEAR(glm::length(hit->point - Vector3{0, 0, 3.1f}), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::length(hit->normal - Vector3{0, 0, -1}), 0.0f, 1e-3f);
  }
}

TEST(Raycasts, TheNearestHitWinsAndRaycastAllListsEveryColliderInOrder) {
  Engine engine;
  // Created out of distance order, so that creation order cannot pass for sorting. The box faces
  // are at 6 and 2, and the sphere's front is at 4.5 - 0.5 = 4.
  GameObject* far = BoxAhead("Far", 6);
  GameObject* near = BoxAhead("Near", 2);
  GameObject* middle = MakeSphere("Middle", {0, 0, 4.5f});
  const auto hit = Physics::Raycast({0, 0, 0}, {0, 0, 5});  // any length of direction
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject, near);
  const std::vector<RaycastHit> all = Physics::RaycastAll({0, 0, 0}, kForwardRay, 100);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].gameObject, near);
  EXPECT_EQ(all[1].gameObject, middle);
  EXPECT_EQ(all[2].gameObject, far);
  EXPECT_NEAR(all[1].distance, 4.0f, 1e-3f);
}

TEST(Raycasts, TheIgnoreRaycastLayerIsLeftOutByDefault) {
  Engine engine;
  GameObject* glass = BoxAhead("Glass", 1);
  glass->SetLayer(Layers::NameToLayer("Ignore Raycast"));
  GameObject* wall = BoxAhead("Wall", 3);
  // The glass at 1 is nearer than the wall at 3, so getting the wall means the default mask
  // skipped the glass. The next two queries pass masks that include its layer.
  EXPECT_EQ(Physics::Raycast({0, 0, 0}, kForwardRay, 10)->gameObject, wall);
  EXPECT_EQ(Physics::Raycast({0, 0, 0}, kForwardRay, 10, kAllLayers)->gameObject, glass);
  EXPECT_EQ(Physics::Raycast({0, 0, 0}, kForwardRay, 10, LayerMask::GetMask({"Ignore Raycast"}))->gameObject, glass);
}

TEST(Raycasts, ALayerChangedAtRunTimeCountsAtTheNextQuery) {
  Engine engine;
  GameObject* door = BoxAhead("Door", 2);
  const int interactable = LayerMask::GetMask({"Interactable"});
  // The step lets the world take in the door with its first layer, so the changes below test an
  // update and not the first registration. No further step runs after them.
  StepFixed(engine);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, kForwardRay, 10, interactable));
  // The mask was built from a layer name but the object is set by number, so the hit below needs
  // "Interactable" to be layer 11.
  door->SetLayer(11);
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, kForwardRay, 10, interactable));
  door->SetLayer(0);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, kForwardRay, 10, interactable));
}

TEST(Raycasts, TriggersAreHitUnlessTheSettingOrTheQuerySaysOtherwise) {
  Engine engine;
  // The zone's front face is at 1.5 - 0.5 = 1, ahead of the wall at 4, so the zone wins whenever
  // triggers count.
  GameObject* zone = MakeBox("Zone", {0, 0, 1.5f}, {1, 1, 1}, true);
  GameObject* wall = BoxAhead("Wall", 4);
  PhysicsWorld& world = engine.System<PhysicsWorld>();
  EXPECT_EQ(Physics::Raycast({0, 0, 0}, kForwardRay)->gameObject, zone);
  EXPECT_EQ(Physics::Raycast({0, 0, 0}, kForwardRay, 10, kDefaultRaycastLayers, QueryTriggerInteraction::Ignore)->gameObject,
            wall);
  // This setting is only the default for queries that do not choose: the last one passes Collide
  // and still finds the zone.
  world.raycastsHitTriggers = false;
  EXPECT_EQ(Physics::Raycast({0, 0, 0}, kForwardRay)->gameObject, wall);
  EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, kForwardRay).size(), 1u);
  EXPECT_EQ(Physics::Raycast({0, 0, 0}, kForwardRay, 10, kDefaultRaycastLayers, QueryTriggerInteraction::Collide)->gameObject,
            zone);
}

TEST(Raycasts, SeeWhatGameCodeMovedWithoutWaitingForAStep) {
  Engine engine;
  GameObject* crate = BoxAhead("Crate", 2);
  StepFixed(engine);
  // No step follows this move, so the query itself has to bring the world up to date before it
  // looks.
  crate->transform().SetPosition({10, 0, 2.5f});
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, kForwardRay, 10));

  // With automatic syncing off, the world keeps the place it last saw, x = 10, until
  // SyncTransforms carries the move over.
  engine.System<PhysicsWorld>().autoSyncTransforms = false;
  crate->transform().SetPosition({0, 0, 2.5f});
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, kForwardRay, 10));  // not until the world catches up
  Physics::SyncTransforms();
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, kForwardRay, 10));
}

TEST(Raycasts, FollowShapesScaledAndRotatedWithTheirObject) {
  Engine engine;
  GameObject* slab = MakeBox("Slab", {0, 0, 5});
  slab->transform().SetLocalScale({1, 1, 4});  // near face at z = 3
  GameObject* post = MakeBox("Post", {3, 0, 0}, {0.2f, 1, 4});
  post->transform().SetEulerAngles({0, 90, 0});  // now 4 long along x: spans x 1…5
  auto* pill = GameObject::Create("Pill")->AddComponent<CapsuleCollider>();
  pill->transform().SetPosition({-3, 0, 0});
  pill->direction = 0;  // along x: its end is 1 from its centre
  EXPECT_NEAR(Physics::Raycast({0, 0, 0}, kForwardRay)->distance, 3.0f, 1e-3f);
  EXPECT_NEAR(Physics::Raycast({0, 0, 0}, {1, 0, 0})->distance, 1.0f, 1e-3f);
  // The pill's centre is 3 away and its end reaches 1 back towards the origin, so the distance is
  // 3 - 1 = 2. This rests on the collider's default radius and height, which the test leaves
  // alone.
  EXPECT_NEAR(Physics::Raycast({0, 0, 0}, {-1, 0, 0})->distance, 2.0f, 1e-3f);
}

TEST(Raycasts, MeshCollidersAreHitOnTheirScaledTriangles) {
  Engine engine;
  GameObject* floor = GameObject::Create("Floor");
  floor->AddComponent<MeshCollider>()->mesh = MeshColliderShape::Plane;
  // At 1×1 the floor's edge is at x = 0.5, so the ray at 0.4 lands on it and the one at 0.6
  // misses.
  floor->transform().SetLocalScale({0.1f, 1, 0.1f});  // 1×1
  GameObject* wall = GameObject::Create("Wall");
  wall->transform().SetPosition({0, 0, 5});
  wall->AddComponent<MeshCollider>()->mesh = MeshColliderShape::Box;
  wall->transform().SetLocalScale({2, 2, 2});  // near face at z = 4
  const auto down = Physics::Raycast({0.4f, 3, 0}, {0, -1, 0});
  ASSERT_TRUE(down);
  EXPECT_EQ(down->gameObject, floor);
  EXPECT_NEAR(down->distance, 3.0f, 1e-3f);
  EXPECT_NEAR(down->normal.y, 1.0f, 1e-3f);
  EXPECT_FALSE(Physics::Raycast({0.6f, 3, 0}, {0, -1, 0}, 10));
  // The ray starts in the floor's own plane and runs along it, so this also expects a flat mesh
  // met edge-on to give no hit.
  EXPECT_NEAR(Physics::Raycast({0, 0, 0}, kForwardRay)->distance, 4.0f, 1e-3f);
  EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, kForwardRay).size(), 1u);  // one hit per collider
}

TEST(Raycasts, AHitOnARigidbodyNamesThePartItStruck) {
  Engine engine;
  GameObject* cart = GameObject::Create("Cart");
  auto* left = cart->AddComponent<BoxCollider>();
  auto* right = cart->AddComponent<BoxCollider>();
  // The centres at x = -2 and 2 leave a gap around x = 0, which the last ray passes through.
  left->center = {-2, 0, 3};
  right->center = {2, 0, 3};
  cart->AddComponent<Rigidbody>()->isKinematic = true;
  StepFixed(engine);
  // Both parts belong to the same object and body, so gameObject could not tell them apart; only
  // collider can.
  EXPECT_EQ(Physics::Raycast({2, 0, 0}, kForwardRay)->collider, right);
  EXPECT_EQ(Physics::Raycast({-2, 0, 0}, kForwardRay)->collider, left);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, kForwardRay));
}

TEST(Raycasts, BadRaysAndStartsInsideFindNothing) {
  Engine engine;
  BoxAhead("Wall", 2);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // A zero direction cannot be normalised, and NaN orders with nothing, so range checks can let it
  // slip past. Each of these must come back empty although a wall stands ahead.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {nan, 0, 1}));
  EXPECT_FALSE(Physics::Raycast({nan, 0, 0}, kForwardRay));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, kForwardRay, -1));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, kForwardRay, nan));
  EXPECT_TRUE(Physics::RaycastAll({0, 0, 0}, {0, 0, 0}).empty());
  EXPECT_FALSE(Physics::Raycast({0, 0, 2.5f}, kForwardRay));  // from inside the wall
}

TEST(Raycasts, ZeroSizedShapesAreToleratedAndDegenerateMeshesLeftOut) {
  Engine engine;
  MakeBox("FlatBox", {0, 0, 2}, {0, 0, 0});
  MakeSphere("Dot", {0, 0, 4}, 0);
  GameObject* pill = GameObject::Create("Pill");
  auto* capsule = pill->AddComponent<CapsuleCollider>();
  capsule->radius = 0;
  capsule->height = 0;
  GameObject* flat = GameObject::Create("FlatMesh");
  flat->transform().SetLocalScale({0, 0, 0});
  flat->AddComponent<MeshCollider>();
  StepFixed(engine, 3);
  // Four colliders were made: the box, the dot and the pill count in spite of having no size,
  // while the mesh scaled to zero is left out.
  EXPECT_EQ(engine.System<PhysicsWorld>().ColliderCount(), 3);
  EXPECT_EQ(Physics::Raycast({0, 0, 0}, {0, 1, 0}), std::nullopt);
}

}  // namespace
}  // namespace tiptoe
