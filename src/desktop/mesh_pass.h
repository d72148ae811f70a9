#pragma once
// Draws the snapshot's meshes lit by the selected lights, with distance fog: one instanced draw
// call per primitive kind for opaque meshes, and one more per kind for see-through ones (colour
// alpha below 1, blended after the opaque ones without writing depth).

#include <array>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>

#include "desktop/gl_program.h"
#include "desktop/light_selection.h"
#include "platform/render/render_scene.h"

namespace tiptoe {

class MeshPass {
 public:
  static constexpr int kKinds = 6;  // PrimitiveMesh values

  bool Init(GlslDialect dialect, std::string* error);
  // Returns the draw calls made.
  int Draw(const RenderSnapshot& scene, const glm::mat4& viewProjection, const SelectedLights& lights);

 private:
  struct Instance {
    float model[16];
    float colour[4];
    float emissive[4];
  };
  struct Kind {
    GlVertexArray vertexArray;
    GlBuffer vertices, indices, instances;
    GLsizei indexCount = 0;
    std::vector<Instance> opaque, seeThrough;
  };
  void SetUniforms(const RenderSnapshot& scene, const glm::mat4& viewProjection, const SelectedLights& lights);
  int DrawKind(Kind& kind, const std::vector<Instance>& instances);

  std::array<Kind, kKinds> kinds_;
  GlProgram program_;
};

}  // namespace tiptoe
