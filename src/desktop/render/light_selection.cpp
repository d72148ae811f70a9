/*
 * Narrows the scene's lights in two steps. SelectLights runs once for the camera and copies the
 * winners into SelectedLights; LightsReaching then runs per mesh over that copied list and returns
 * places in it. Those indices hold only while the list keeps its order, so the shader's light
 * arrays must be filled in the same order.
 */
#include "desktop/render/light_selection.h"

#include <algorithm>

namespace tiptoe {
namespace {

// Perceived brightness of a light's colour × intensity.
float Brightness(const LightInstance& l) { return l.intensity * (0.3f * l.color.r + 0.59f * l.color.g + 0.11f * l.color.b); }

}  // namespace

SelectedLights SelectLights(std::span<const LightInstance> lights, Vector3 cameraPosition) {
  SelectedLights out;
  const LightInstance* moon = nullptr;
  std::vector<const LightInstance*> points;
  for (const LightInstance& l : lights) {
    if (l.intensity <= 0) continue;
    if (l.type == LightType::Directional) {
      if (!moon || Brightness(l) > Brightness(*moon)) moon = &l;
    } else if (l.range > 0) {
      points.push_back(&l);
    }
  }
  // With no directional light the colour stays black, so it can be uploaded without looking at
  // hasDirectional.
  if (moon) {
    out.hasDirectional = true;
    const float length = glm::length(moon->direction);
    out.direction = length > 1e-6f ? moon->direction / length : kForward;
    out.directionalColour = Vector3{moon->color.r, moon->color.g, moon->color.b} * moon->intensity;
  }
  // How far the camera is outside the light's reach (0 inside it).
  auto gap = [&](const LightInstance* l) { return std::max(0.0f, glm::distance(l->position, cameraPosition) - l->range); };
  // A light 12 away with range 10 has a gap of 2 and goes before one 8 away with range 3, whose
  // gap is 5. Full ties keep scene order.
  std::stable_sort(points.begin(), points.end(), [&](const LightInstance* a, const LightInstance* b) {
    const float ga = gap(a), gb = gap(b);
    return ga != gb ? ga < gb : Brightness(*a) > Brightness(*b);
  });
  for (std::size_t i = 0; i < points.size() && i < static_cast<std::size_t>(kMaxPointLights); ++i) out.points.push_back(*points[i]);
  return out;
}

}  // namespace tiptoe

namespace tiptoe {

// Ranges must be above zero, as they are divided by; SelectLights lets no others through.
MeshLights LightsReaching(std::span<const LightInstance> points, Vector3 centre, float radius) {
  MeshLights out;
  out.fill(-1);
  std::array<float, kLightsPerMesh> strength{};
  int count = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const LightInstance& l = points[i];
    const float distance = glm::distance(l.position, centre);
    if (distance >= l.range + radius) continue;
    // The shader's falloff at the nearest point of the sphere, times the light's brightness.
    const float t = std::max(0.0f, distance - radius) / l.range;
    // At distance 6 with radius 1 and range 10, t is 0.5 and the factor is 0.75 × 0.75 = 0.5625.
    const float s = (1 - t * t) * (1 - t * t) * Brightness(l);
    // Insertion into the short list, strongest first; the weakest falls off the end.
    int at = count < kLightsPerMesh ? count : kLightsPerMesh;
    while (at > 0 && strength[static_cast<std::size_t>(at - 1)] < s) --at;
    if (at >= kLightsPerMesh) continue;
    // With strengths 5 and 3 held and 4 arriving, at is 1: the 3 moves to place 2 and the 4 takes
    // place 1.
    for (int k = std::min(count, kLightsPerMesh - 1); k > at; --k) {
      out[static_cast<std::size_t>(k)] = out[static_cast<std::size_t>(k - 1)];
      strength[static_cast<std::size_t>(k)] = strength[static_cast<std::size_t>(k - 1)];
    }
    out[static_cast<std::size_t>(at)] = static_cast<int>(i);
    strength[static_cast<std::size_t>(at)] = s;
    count = std::min(count + 1, kLightsPerMesh);
  }
  return out;
}

}  // namespace tiptoe
