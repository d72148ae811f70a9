#pragma once
// Position, rotation and scale of a game object, local to its parent, and its place in the
// hierarchy. World values are composed from the parents on demand (hierarchies are shallow).
// Rotations are quaternions; the Euler forms are degrees.

#include <cstdint>
#include <string_view>

#include "platform/math/types.h"

namespace tiptoe {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject* gameObject() const { return &owner_; }

  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(const Vector3& p) { localPosition_ = p; Touch(); }
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(const Quaternion& q) { localRotation_ = glm::normalize(q); Touch(); }
  Vector3 localEulerAngles() const { return QuaternionToEuler(localRotation_); }
  void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(EulerToQuaternion(degrees)); }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(const Vector3& s) { localScale_ = s; Touch(); }

  Vector3 position() const;
  void SetPosition(const Vector3& world);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& world);
  Vector3 eulerAngles() const { return QuaternionToEuler(rotation()); }
  void SetEulerAngles(const Vector3& degrees) { SetRotation(EulerToQuaternion(degrees)); }
  // The product of the scales up the hierarchy (rotation-free approximation, as for uniform scales).
  Vector3 lossyScale() const;

  Vector3 forward() const { return rotation() * kForward; }
  Vector3 up() const { return rotation() * kUp; }
  Vector3 right() const { return rotation() * kRight; }

  // Rotates about the object's own axes by Euler degrees (z, then x, then y).
  void Rotate(const Vector3& degrees) { SetLocalRotation(localRotation_ * EulerToQuaternion(degrees)); }
  void Translate(const Vector3& world) { SetPosition(position() + world); }
  // Turns so that forward points at the target, keeping up as close to world up as it can.
  void LookAt(const Vector3& target);

  // Points between this space and the world.
  Vector3 TransformPoint(const Vector3& local) const;
  Vector3 InverseTransformPoint(const Vector3& world) const;
  Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }

  Transform* parent() const;
  // Moves this object under the new parent (nullptr: to the root of its scene). With
  // worldPositionStays the world pose is kept, otherwise the local values are.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const;
  Transform* GetChild(int index) const;  // nullptr when out of range
  // The direct child of that name, or a path of names separated by '/'.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& ancestor) const;

  // Counts every change of the local values, so mirrors (physics bodies, agents) can tell that
  // game code moved the object.
  std::uint64_t Version() const { return version_; }
  // Counts changes of every transform, so a mirror can tell at once that nothing moved at all.
  static std::uint64_t ChangesAnywhere() { return changesAnywhere_; }

 private:
  void Touch() {
    ++version_;
    ++changesAnywhere_;
  }

  static inline std::uint64_t changesAnywhere_ = 0;

  GameObject& owner_;
  Vector3 localPosition_{0, 0, 0};
  Quaternion localRotation_{1, 0, 0, 0};
  Vector3 localScale_{1, 1, 1};
  std::uint64_t version_ = 0;
};

}  // namespace tiptoe
