/*
 * Computes world position, rotation and scale by recursing through the parents, since only local
 * values are stored. World setters convert into the parent's space and end in the local setters,
 * which count the change. SetParent moves the owner between sibling lists through Hierarchy, then
 * restores the world pose if asked and has the world refresh the active state.
 */
#include "platform/objects/transform.h"
#include "platform/log/check.h"

#include <algorithm>

#include "platform/objects/game_object.h"
#include "platform/objects/hierarchy.h"
#include "platform/objects/scene.h"
#include "platform/objects/world.h"

namespace tiptoe {

Transform* Transform::parent() const { return owner_.parent_ ? &owner_.parent_->transform_ : nullptr; }

int Transform::childCount() const { return static_cast<int>(owner_.children_.size()); }

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return &owner_.children_[static_cast<std::size_t>(index)]->transform_;
}

Transform* Transform::Find(std::string_view path) const {
  GameObject* found = Hierarchy::FindByPath(owner_.children_, path);
  return found ? &found->transform_ : nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent())
    if (t == &ancestor) return true;
  return false;
}

Vector3 Transform::position() const {
  const Transform* p = parent();
  return p ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vector3& world) {
  const Transform* p = parent();
  SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

Quaternion Transform::rotation() const {
  const Transform* p = parent();
  return p ? p->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const Quaternion& world) {
  const Transform* p = parent();
  // World is parent times local, so the parent's inverse goes on the left.
  SetLocalRotation(p ? glm::inverse(p->rotation()) * world : world);
}

Vector3 Transform::lossyScale() const {
  const Transform* p = parent();
  return p ? p->lossyScale() * localScale_ : localScale_;
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
  return position() + rotation() * (lossyScale() * local);
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  const Vector3 scale = lossyScale();
  const Vector3 unrotated = glm::inverse(rotation()) * (world - position());
  // An axis scaled to 0 cannot be inverted; it yields 0 instead of dividing by zero.
  return {scale.x != 0 ? unrotated.x / scale.x : 0, scale.y != 0 ? unrotated.y / scale.y : 0,
          scale.z != 0 ? unrotated.z / scale.z : 0};
}

void Transform::LookAt(const Vector3& target) {
  const Vector3 direction = target - position();
  if (glm::length(direction) < 1e-6f) return;
  const Vector3 f = glm::normalize(direction);
  // Yaw about world up, then pitch: no roll, as a head or camera turns.
  const float yaw = glm::degrees(std::atan2(f.x, f.z));
  // Rounding can push f.y just past 1, where asin gives NaN. Straight up, f.y = 1, gives pitch
  // -90.
  const float pitch = glm::degrees(-std::asin(std::clamp(f.y, -1.0f, 1.0f)));
  SetRotation(EulerToQuaternion({pitch, yaw, 0}));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  GameObject* newOwner = newParent ? newParent->gameObject() : nullptr;
  if (newOwner == owner_.parent_) return;
  // IsChildOf counts the transform itself, so this also refuses parenting to itself; a cycle would
  // make the parent recursion endless.
  TIPTOE_VERIFY(!(newParent && newParent->IsChildOf(*this)), "a transform cannot become its own descendant");
  // Read before the move, as these depend on the old parent chain.
  const Vector3 worldPosition = position();
  const Quaternion worldRotation = rotation();
  const Vector3 worldScale = lossyScale();

  Scene& ownScene = *owner_.scene_;  // a root stays in its scene
  Hierarchy::Attach(Hierarchy::Detach(owner_), newOwner, ownScene);
  if (worldPositionStays) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
    const Vector3 parentScale = newParent ? newParent->lossyScale() : Vector3{1, 1, 1};
    // World scale 3 under a parent scale of 2 becomes local 1.5.
    SetLocalScale({parentScale.x != 0 ? worldScale.x / parentScale.x : 0,
                   parentScale.y != 0 ? worldScale.y / parentScale.y : 0,
                   parentScale.z != 0 ? worldScale.z / parentScale.z : 0});
  }
  // Counts the move even when the local values were kept, since the world pose may have changed.
  Touch();
  World::Current().ActiveChanged(owner_);
}

}  // namespace tiptoe
