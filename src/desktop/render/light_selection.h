#pragma once
// Which of the scene's lights the mesh shader gets. Per frame: the brightest directional light
// (the moon) and up to kMaxPointLights point lights, those whose reach comes nearest the camera
// first (brighter ones first among equals), since lights beside the player matter most in a
// house. Per mesh: up to kLightsPerMesh of those, only lights whose reach touches the mesh's
// bounding sphere, so a pixel pays for the lamps of its own room and not for every lamp.

#include <array>
#include <span>
#include <vector>

#include "platform/math/types.h"
#include "platform/render/render_scene.h"

namespace tiptoe {

inline constexpr int kMaxPointLights = 16;
inline constexpr int kLightsPerMesh = 4;

struct SelectedLights {
  bool hasDirectional = false;
  Vector3 direction{0, 0, 1};   // where the directional light shines to, unit length
  Vector3 directionalColour{0, 0, 0};  // colour × intensity
  std::vector<LightInstance> points;   // at most kMaxPointLights
};

SelectedLights SelectLights(std::span<const LightInstance> lights, Vector3 cameraPosition);

// Indices into `points` of the lights that reach a sphere (centre, radius), strongest at the
// sphere's centre first; -1 fills the unused places.
using MeshLights = std::array<int, kLightsPerMesh>;
MeshLights LightsReaching(std::span<const LightInstance> points, Vector3 centre, float radius);

}  // namespace tiptoe
