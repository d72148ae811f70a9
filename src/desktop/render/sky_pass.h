#pragma once
// The sky behind everything: a gradient dome (zenith, horizon, ground) with stars that turn with
// the sky material's "_Rotation" (degrees about the vertical), and a moon where the directional
// light comes from. Colours come from the material when it has them, by the names sky materials
// use: "_SkyTint" and "_GroundColor" (procedural skies, scaled by "_Exposure"), or "_TopColor",
// "_HorizonColor" and "_BottomColor" (gradient skies); otherwise a clear night.

#include <string>

#include <glm/mat4x4.hpp>

#include "desktop/render/gl_program.h"
#include "desktop/render/light_selection.h"
#include "platform/render/material.h"

namespace tiptoe {

struct SkyColours {
  Vector3 zenith{0.012f, 0.018f, 0.05f};
  Vector3 horizon{0.06f, 0.075f, 0.13f};
  Vector3 ground{0.02f, 0.02f, 0.025f};
};

// The dome's colours for a sky material.
SkyColours SkyColoursOf(const Material& sky);
// A material that names a shader or has properties is a sky to draw; an empty one means the
// camera's background colour fills the screen instead.
bool IsSkyMaterial(const Material& sky);

class SkyPass {
 public:
  Status Init(GlslDialect dialect);
  // `view` and `projection` of the camera; draws over the whole viewport without depth.
  void Draw(const Material& sky, const glm::mat4& view, const glm::mat4& projection, const SelectedLights& lights);

 private:
  GlProgram program_;
  GlVertexArray empty_;  // core profiles draw only with a vertex array bound
};

}  // namespace tiptoe
