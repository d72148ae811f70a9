/*
 * Keeps a process-wide list of live cameras and derives the matrices that rendering needs from a
 * camera's transform and lens fields. Each camera joins the list in its constructor and leaves it
 * in its destructor, so main() can search it without holding dead pointers.
 */
#include "platform/render/camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/objects/game_object.h"
#include "platform/objects/world.h"

namespace tiptoe {
namespace {

// Every camera alive, in creation order.
std::vector<Camera*>& LiveCameras() {
  static std::vector<Camera*> cameras;
  return cameras;
}

}  // namespace

Camera::Camera() : world_(World::TryCurrent()) { LiveCameras().push_back(this); }

Camera::~Camera() {
  auto& cameras = LiveCameras();
  // std::remove keeps the order of the rest, which main() relies on to prefer the camera created
  // first.
  cameras.erase(std::remove(cameras.begin(), cameras.end(), this), cameras.end());
}

void Camera::Describe(TypeBuilder<Camera>& type) {
  type.Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("depth", &Camera::depth)
      .Field("backgroundColor", &Camera::backgroundColor);
}

Camera* Camera::main() {
  Camera* firstEnabled = nullptr;
  const World* world = World::TryCurrent();
  for (Camera* c : LiveCameras()) {
    // The list is shared by all engines in the process, so cameras of other worlds are skipped.
    if (c->world_ != world || !c->isActiveAndEnabled()) continue;
    if (c->gameObject()->CompareTag("MainCamera")) return c;
    if (!firstEnabled) firstEnabled = c;
  }
  return firstEnabled;
}

glm::mat4 Camera::ViewMatrix() const {
  const glm::mat4 world = glm::translate(glm::mat4(1), transform().position()) * glm::mat4_cast(transform().rotation());
  return glm::inverse(world);
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
  const float nearPlane = std::max(nearClipPlane, 1e-4f);
  // Keeps the depth range from collapsing: a near plane of 0.3 forces the far one to at least
  // 0.3003.
  const float farPlane = std::max(farClipPlane, nearPlane * 1.001f);
  return glm::perspectiveLH_NO(glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f)), std::max(aspect, 1e-4f), nearPlane,
                               farPlane);
}

}  // namespace tiptoe
