#pragma once
// A perspective camera looking along its object's forward (left-handed, y up, z forward).

#include <glm/mat4x4.hpp>

#include "platform/math/types.h"
#include "platform/objects/component.h"

namespace tiptoe {
class World;
}

namespace tiptoe {

class Camera : public Component {
 public:
  static constexpr const char* kTypeName = "Camera";
  static void Describe(TypeBuilder<Camera>& type);

  Camera();
  ~Camera() override;
  Camera(const Camera&) = delete;
  Camera& operator=(const Camera&) = delete;

  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  float depth = 0;  // among several cameras, higher draws later
  Color backgroundColor{0, 0, 0, 1};

  // The enabled camera on an active object tagged "MainCamera" (the first created, if several),
  // else the first enabled camera, else nullptr. Asked several times a frame (the aim dot, the
  // renderer, the gun), so it walks the cameras only, not every component.
  static Camera* main();

  // World to camera space (left-handed: +z ahead), without the object's scale.
  glm::mat4 ViewMatrix() const;
  // Camera space to clip space for the aspect ratio (width / height), depth -1 at the near
  // plane to 1 at the far one.
  glm::mat4 ProjectionMatrix(float aspect) const;

 private:
  World* world_;  // the world it was made in: several engines may live side by side
};

}  // namespace tiptoe
