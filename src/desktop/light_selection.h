#pragma once
// Which of the scene's lights the mesh shader gets: the brightest directional light (the moon)
// and up to kMaxPointLights point lights, those whose reach comes nearest the camera first
// (brighter ones first among equals), since lights beside the player matter most in a house.

#include <span>
#include <vector>

#include "platform/math/types.h"
#include "platform/render/render_scene.h"

namespace tiptoe {

inline constexpr int kMaxPointLights = 8;

struct SelectedLights {
  bool hasDirectional = false;
  Vector3 direction{0, 0, 1};   // where the directional light shines to, unit length
  Vector3 directionalColour{0, 0, 0};  // colour × intensity
  std::vector<LightInstance> points;   // at most kMaxPointLights
};

SelectedLights SelectLights(std::span<const LightInstance> lights, Vector3 cameraPosition);

}  // namespace tiptoe
