/*
 * Copies what is needed to draw a frame out of the live objects into a RenderSnapshot.
 * CaptureRenderScene takes the screen size first, because the camera's projection needs its aspect
 * ratio, then gathers meshes, lights, particles, UI and environment settings. Meshes and lights
 * are included only when active and enabled, and UI elements only when their layout places them
 * visibly on screen.
 */
#include "platform/render/render_scene.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/objects/game_object.h"
#include "platform/render/camera.h"
#include "platform/ui/graphic.h"
#include "platform/ui/screen.h"
#include "platform/ui/ui_layout.h"

namespace tiptoe {
namespace {

glm::mat4 WorldMatrix(const Transform& t) {
  // Applied right to left: scale, then rotation, then translation, so the scale acts along the
  // object's own axes.
  return glm::translate(glm::mat4(1), t.position()) * glm::mat4_cast(t.rotation()) * glm::scale(glm::mat4(1), t.lossyScale());
}

CameraView ViewOf(const Camera& camera, float aspect) {
  CameraView v;
  v.position = camera.transform().position();
  v.rotation = camera.transform().rotation();
  v.fieldOfView = camera.fieldOfView;
  v.nearClipPlane = camera.nearClipPlane;
  v.farClipPlane = camera.farClipPlane;
  v.backgroundColor = camera.backgroundColor;
  v.view = camera.ViewMatrix();
  v.projection = camera.ProjectionMatrix(aspect);
  return v;
}

void AddUi(std::vector<UiElement>& out) {
  // Elements are appended in this order, so the snapshot's UI list is in draw order too.
  for (Graphic* g : GraphicsInDrawOrder()) {
    const auto placement = ComputeUiPlacement(*g->gameObject());
    if (!placement || !placement->shown || placement->screenRect.IsEmpty()) continue;
    UiElement e;
    e.screenRect = placement->screenRect;
    e.color = g->color;
    if (const auto* image = dynamic_cast<const Image*>(g)) {
      e.kind = UiElement::Kind::Image;
      e.sprite = image->sprite;
      e.fillAmount = image->fillAmount;
      e.fillMethod = image->fillMethod;
      e.fillOrigin = image->fillOrigin;
    } else if (const auto* text = dynamic_cast<const Text*>(g)) {
      e.kind = UiElement::Kind::Text;
      e.text = text->text;
      // Text follows the layout's vertical scale: size 20 at scale 1.5 becomes 30.
      e.fontSize = static_cast<float>(text->fontSize) * placement->scale.y;
      e.alignment = text->alignment;
    } else {
      // Graphics that are neither Image nor Text have no UiElement kind and are left out.
      continue;
    }
    out.push_back(std::move(e));
  }
}

}  // namespace

RenderSnapshot CaptureRenderScene() {
  RenderSnapshot s;
  s.screenWidth = Screen::width();
  s.screenHeight = Screen::height();
  // Without a main camera, s.camera keeps its initial value.
  if (const Camera* main = Camera::main())
    s.camera = ViewOf(*main, static_cast<float>(s.screenWidth) / static_cast<float>(s.screenHeight));
  for (const MeshRenderer* r : Object::FindObjectsOfType<MeshRenderer>())
    if (r->isActiveAndEnabled()) s.meshes.push_back({r->mesh, WorldMatrix(r->transform()), r->color, r->emissive, r->pattern, r->patternScale});
  for (const Light* l : Object::FindObjectsOfType<Light>())
    if (l->isActiveAndEnabled())
      s.lights.push_back({l->type, l->transform().position(), l->transform().forward(), l->color, l->intensity, l->range});
  // Systems aren't tested for being enabled: what counts is the particles they hold, and OnDisable
  // clears those.
  for (const ParticleSystem* ps : Object::FindObjectsOfType<ParticleSystem>())
    for (const Particle& p : ps->particles()) s.particles.push_back({ps->kind, p.position, p.size, p.color});
  AddUi(s.ui);
  s.environment = RenderSettings::Current();
  return s;
}

}  // namespace tiptoe
