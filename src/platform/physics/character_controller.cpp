#include "platform/physics/character_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/frame/engine.h"
#include "platform/frame/time.h"
#include "platform/log/debug_log.h"
#include "platform/objects/game_object.h"
#include "platform/physics/physics_world.h"

namespace tiptoe {
namespace {

constexpr Vector3 kUpAxis{0, 1, 0};
constexpr int kSlideIterations = 4;
constexpr int kMaxSubsteps = 32;

PhysicsWorld& CurrentPhysics() { return Engine::Current().System<PhysicsWorld>(); }

bool IsFinite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

void CharacterController::Describe(TypeBuilder<CharacterController>& type) {
  type.Base<Collider>();
  type.Field("radius", &CharacterController::radius);
  type.Field("height", &CharacterController::height);
  type.Field("stepOffset", &CharacterController::stepOffset);
  type.Field("slopeLimit", &CharacterController::slopeLimit);
  type.Field("skinWidth", &CharacterController::skinWidth);
}

ColliderShape CharacterController::Shape() const {
  ColliderShape shape;
  shape.kind = ShapeKind::Capsule;
  shape.center = center;
  shape.radius = radius;
  shape.height = height;
  shape.direction = 1;
  return shape;
}

CharacterController::Capsule CharacterController::Scaled() const {
  const Vector3 scale = glm::abs(transform().lossyScale());
  Capsule c;
  c.radius = std::max(std::abs(radius) * std::max(scale.x, scale.z), 0.001f);
  c.height = std::abs(height) * scale.y;
  c.step = std::max(stepOffset, 0.0f);
  c.skin = std::clamp(skinWidth, 0.001f, c.radius * 0.5f);
  c.minWalkableY = std::cos(glm::radians(std::clamp(slopeLimit, 0.0f, 90.0f)));
  return c;
}

Vector3 CharacterController::WorldCenter() const {
  return transform().position() + center * transform().lossyScale();
}

void CharacterController::Move(const Vector3& displacement) {
  if (!isActiveAndEnabled()) {
    Debug::LogWarning("CharacterController.Move called on inactive controller '" + name() + "'");
    return;
  }
  if (!IsFinite(displacement)) {
    Debug::LogWarning("CharacterController.Move: '" + name() + "' was asked to move by a non-finite displacement");
    return;
  }
  PhysicsWorld& world = CurrentPhysics();
  if (world.autoSyncTransforms) world.SyncTransforms();  // what game code moved since the step
  const Capsule capsule = Scaled();
  const Vector3 offset = center * transform().lossyScale();
  const Vector3 start = transform().position() + offset;
  flags_ = CollisionFlags::None;
  Vector3 at = Depenetrate(start);
  // Short substeps follow steps and slopes closely; the sweeps alone already stop tunnelling.
  const float length = glm::length(displacement);
  const int substeps = std::clamp(static_cast<int>(std::ceil(length / (capsule.radius * 0.5f))), 1, kMaxSubsteps);
  for (int i = 0; i < substeps; ++i) at = MoveOnce(at, displacement / static_cast<float>(substeps), capsule);
  transform().SetPosition(at - offset);
  world.PlaceController(*this, at);
  const float dt = Time::deltaTime();
  velocity_ = dt > 0 ? (at - start) / dt : Vector3{0, 0, 0};
}

bool CharacterController::SimpleMove(const Vector3& speed) {
  const float dt = Time::deltaTime();
  if (grounded_) fallSpeed_ = 0;
  // One step of gravity even when grounded keeps it pressed to the floor (and down slopes).
  fallSpeed_ += CurrentPhysics().gravity.y * dt;
  Move({speed.x * dt, fallSpeed_ * dt, speed.z * dt});
  if (grounded_) fallSpeed_ = 0;
  return grounded_;
}

Vector3 CharacterController::Depenetrate(Vector3 at) {
  // Something moved into the capsule (a door, a lift): out of it first, or every sweep is stuck.
  for (int i = 0; i < kSlideIterations; ++i) {
    const Vector3 push = CurrentPhysics().ControllerPenetration(*this, at);
    if (glm::length(push) < 1e-5f) break;
    at += push;
  }
  return at;
}

Vector3 CharacterController::MoveOnce(Vector3 at, const Vector3& displacement, const Capsule& capsule) {
  const float rising = std::max(displacement.y, 0.0f);
  const float falling = std::max(-displacement.y, 0.0f);
  const Vector3 across{displacement.x, 0, displacement.z};
  const bool walking = glm::length(across) > 1e-6f;
  // What it may stand on lies at most a step above the floor under its feet (or as high as a
  // walkable slope touches the rounded bottom); higher edges are walls, even when the bottom
  // touches them at a standable angle.
  const float feet = at.y - std::max(capsule.height * 0.5f, capsule.radius) - capsule.skin;
  const float standY = feet + std::max(capsule.step, capsule.radius * (1 - capsule.minWalkableY)) + 0.01f;
  // Up by the step height first, across, then back down: that is how it climbs a ledge.
  const float rise = (grounded_ && walking ? capsule.step : 0.0f) + rising;
  float risen = 0;
  if (rise > 0) {
    const auto hit = CurrentPhysics().SweepController(*this, at, at + kUpAxis * rise);
    risen = hit ? std::clamp(hit->distance - capsule.skin, 0.0f, rise) : rise;
    if (hit && risen < rising) flags_ = flags_ | CollisionFlags::Above;
    at += kUpAxis * risen;
  }
  if (walking) at = Slide(at, across, true, standY, capsule);
  return Drop(at, std::max(risen - rising, 0.0f) + falling, standY, capsule);
}

Vector3 CharacterController::Slide(Vector3 at, Vector3 motion, bool horizontal, float standY,
                                   const Capsule& capsule) {
  const Vector3 asked = motion;
  for (int i = 0; i < kSlideIterations; ++i) {
    const float length = glm::length(motion);
    if (length < 1e-6f) break;
    const Vector3 direction = motion / length;
    const auto hit = CurrentPhysics().SweepController(*this, at, at + motion);
    if (!hit) {
      at += motion;
      break;
    }
    // Stop short so that skin's width is left between the capsule and the surface.
    const float facing = std::max(-glm::dot(direction, hit->normal), 0.2f);
    const float travel = std::clamp(hit->distance - capsule.skin / facing, 0.0f, length);
    at += direction * travel;
    Vector3 rest = direction * (length - travel);
    Vector3 normal = hit->normal;
    const bool walkable = normal.y >= capsule.minWalkableY && hit->point.y <= standY;
    flags_ = flags_ | (walkable ? CollisionFlags::Below : normal.y < -0.5f ? CollisionFlags::Above : CollisionFlags::Sides);
    if (horizontal && !walkable) {
      // A wall turns the motion along it, never up it.
      normal.y = 0;
      if (glm::length(normal) < 1e-4f) break;
      normal = glm::normalize(normal);
    }
    rest -= normal * glm::dot(rest, normal);
    if (glm::dot(rest, asked) <= 0) break;  // never back the way it came (corners)
    motion = rest;
  }
  return at;
}

Vector3 CharacterController::Drop(Vector3 at, float distance, float standY, const Capsule& capsule) {
  grounded_ = false;
  // Reaching a little further than the drop tells whether ground is right below.
  const float reach = distance + capsule.skin * 2;
  const auto hit = CurrentPhysics().SweepController(*this, at, at - kUpAxis * reach);
  if (!hit) return at - kUpAxis * distance;
  const float clearance = capsule.skin / std::max(hit->normal.y, 0.2f);
  const float travel = std::clamp(hit->distance - clearance, 0.0f, distance);
  const Vector3 surface = SurfaceNormal(hit->point, hit->normal, at);
  at -= kUpAxis * travel;
  if (surface.y >= capsule.minWalkableY && hit->point.y <= standY) {
    grounded_ = hit->distance - travel <= clearance + capsule.skin * 0.5f;
    if (grounded_) flags_ = flags_ | CollisionFlags::Below;
    return at;
  }
  // Too steep to stand on: the rest of the drop slides down along it.
  flags_ = flags_ | CollisionFlags::Sides;
  Vector3 rest = -kUpAxis * (distance - travel);
  rest -= hit->normal * glm::dot(rest, hit->normal);
  return Slide(at, rest, false, standY, capsule);
}

Vector3 CharacterController::SurfaceNormal(const Vector3& point, const Vector3& contactNormal, const Vector3& capsuleCentre) {
  // The rounded bottom touches a step's edge with a tilted normal; the surface there is the step's
  // top, which it can stand on. A short ray just past the touching point finds that surface.
  Vector3 outward = point - capsuleCentre;
  outward.y = 0;
  const float length = glm::length(outward);
  const Vector3 nudge = length > 1e-4f ? outward / length * 0.01f : Vector3{0, 0, 0};
  const Vector3 from = point + nudge + kUpAxis * 0.05f;
  const auto probe = CurrentPhysics().ProbeController(*this, from, from - kUpAxis * 0.1f);
  return probe ? probe->normal : contactNormal;
}

}  // namespace tiptoe
