#include "platform/math/types.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

namespace tiptoe {
namespace {

float Wrap360(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0) wrapped += 360.0f;
  // fmod can leave 360 - tiny, which reads better as 0 in the game's comparisons.
  return wrapped >= 359.9999f ? 0.0f : wrapped;
}

}  // namespace

Quaternion EulerToQuaternion(const Vector3& degrees) {
  const Vector3 r = glm::radians(degrees);
  const Quaternion qx = glm::angleAxis(r.x, kRight);
  const Quaternion qy = glm::angleAxis(r.y, kUp);
  const Quaternion qz = glm::angleAxis(r.z, kForward);
  return qy * qx * qz;  // roll first, then pitch, then yaw
}

Vector3 QuaternionToEuler(const Quaternion& rotation) {
  const Quaternion q = glm::normalize(rotation);
  // Decomposition of qy * qx * qz: the pitch comes from the rotated forward's height.
  const float sinPitch = 2.0f * (q.w * q.x - q.y * q.z);
  float pitch, yaw, roll;
  if (std::abs(sinPitch) > 0.99999f) {
    // Gimbal lock: fold roll into yaw.
    pitch = std::copysign(glm::half_pi<float>(), sinPitch);
    yaw = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
    roll = 0.0f;
  } else {
    pitch = std::asin(sinPitch);
    yaw = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
    roll = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
  }
  return {Wrap360(glm::degrees(pitch)), Wrap360(glm::degrees(yaw)), Wrap360(glm::degrees(roll))};
}

}  // namespace tiptoe
