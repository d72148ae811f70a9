#pragma once
// A read-only picture of what to draw this frame, for the front end (and tests): taken after the
// frame's updates, it holds copies only, so it stays valid while the front end draws.
//
//   meshes     every enabled MeshRenderer on an active object, in creation order
//   lights     every enabled Light on an active object
//   camera     Camera::main(), if any
//   particles  the live particles of every active ParticleSystem, as world-space sprites
//   ui         every shown Image and Text, back to front (see ui_layout.h), in screen pixels
//              with the origin at the bottom-left corner

#include <optional>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/math/types.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_settings.h"
#include "platform/ui/image.h"
#include "platform/ui/rect.h"
#include "platform/ui/text.h"

namespace tiptoe {

struct MeshInstance {
  PrimitiveMesh mesh = PrimitiveMesh::Box;
  glm::mat4 world{1};  // object to world: position, rotation, lossy scale
  Color color, emissive;
  MaterialPattern pattern = MaterialPattern::None;
  float patternScale = 1;
};

struct LightInstance {
  LightType type = LightType::Point;
  Vector3 position{0, 0, 0};
  Vector3 direction{0, 0, 1};  // the light's forward
  Color color;
  float intensity = 1, range = 10;
};

struct CameraView {
  Vector3 position{0, 0, 0};
  Quaternion rotation{1, 0, 0, 0};
  float fieldOfView = 60, nearClipPlane = 0.3f, farClipPlane = 1000;
  Color backgroundColor;
  glm::mat4 view{1};
  glm::mat4 projection{1};  // for the screen's aspect ratio
};

struct ParticleSprite {
  ParticleKind kind = ParticleKind::Flash;
  Vector3 position{0, 0, 0};
  float size = 0.1f;
  Color color;
};

struct UiElement {
  enum class Kind { Image, Text };
  Kind kind = Kind::Image;
  Rect screenRect;
  Color color;
  // Images
  std::string sprite;
  float fillAmount = 1;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  // Texts; fontSize is in pixels (canvas units times the element's vertical scale)
  std::string text;
  float fontSize = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;
};

struct RenderSnapshot {
  int screenWidth = 0, screenHeight = 0;
  std::optional<CameraView> camera;
  std::vector<MeshInstance> meshes;
  std::vector<LightInstance> lights;
  std::vector<ParticleSprite> particles;
  std::vector<UiElement> ui;
  RenderEnvironment environment;
};

RenderSnapshot CaptureRenderScene();

}  // namespace tiptoe
