#pragma once
// Vector, rotation and colour types shared by the runtime and the game. Vectors and quaternions are
// glm's; angles in the game's API are Euler degrees, applied in the order Z, then X, then Y.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace tiptoe {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
};

// Left-handed, y up, z forward: the axes the game's content is authored in.
inline constexpr Vector3 kForward{0, 0, 1};
inline constexpr Vector3 kUp{0, 1, 0};
inline constexpr Vector3 kRight{1, 0, 0};

// Euler angles in degrees (x pitch, y yaw, z roll) to a rotation and back; ToEuler returns each
// angle in [0, 360).
Quaternion EulerToQuaternion(const Vector3& degrees);
Vector3 QuaternionToEuler(const Quaternion& rotation);
// Rotates v by q.
inline Vector3 Rotate(const Quaternion& q, const Vector3& v) { return q * v; }

}  // namespace tiptoe
