#pragma once
// Draws the snapshot's meshes lit by the selected lights, with distance fog and their procedural
// patterns: one instanced draw call per primitive kind for opaque meshes, and one more per kind
// for see-through ones (colour alpha below 1, blended after the opaque ones without writing depth).
//
// Software GL is fill-bound, so Prepare does the work that saves pixels: meshes wholly outside
// the view are left out, opaque ones are drawn front to back (hidden pixels fail the depth test
// before shading), and each mesh gets only the few lamps that reach it. See-through meshes are
// drawn back to front so they blend in order.

#include <array>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>

#include "desktop/render/gl_program.h"
#include "desktop/render/light_selection.h"
#include "platform/render/render_scene.h"

namespace tiptoe {

class MeshPass {
 public:
  static constexpr int kKinds = 6;  // PrimitiveMesh values

  Status Init(GlslDialect dialect);
  // Sorts this frame's meshes into instance lists and sets the shader's frame uniforms.
  void Prepare(const RenderSnapshot& scene, const glm::mat4& viewProjection, const SelectedLights& lights);
  // Each returns the draw calls made.
  int DrawOpaque();
  int DrawSeeThrough();
  // Meshes drawn after culling in the last Prepare.
  int drawnMeshes() const { return drawn_; }
  int culledMeshes() const { return culled_; }

 private:
  struct Instance {
    float model[16];
    float colour[4];
    float emissive[4];
    float material[4];  // pattern, pattern scale
    float lights[4];    // indices of the point lights that reach it, -1 for none
  };
  struct Sorted {
    float depth;
    Instance instance;
  };
  struct Kind {
    GlVertexArray vertexArray;
    GlBuffer vertices, indices, instances;
    GLsizei indexCount = 0;
    float boundingRadius = 1;  // of the unit shape, around its origin
    std::vector<Sorted> opaque, seeThrough;
    std::vector<Instance> upload;
  };
  void SetUniforms(const RenderSnapshot& scene, const glm::mat4& viewProjection, const SelectedLights& lights);
  int DrawKind(Kind& kind, std::vector<Sorted>& instances);

  void BuildPatterns();
  void BindPatterns() const;

  std::array<Kind, kKinds> kinds_;
  GlProgram program_;
  GlTexture patterns_;  // one layer per material pattern
  std::vector<float> patternPeriods_;
  int drawn_ = 0, culled_ = 0;
};

}  // namespace tiptoe
