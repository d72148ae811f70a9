#pragma once
// Particles as camera-facing sprites, added onto the frame (flashes and flames give light, so
// they are blended additively and need no sorting). They are depth-tested against the meshes but
// do not write depth.

#include <string>
#include <vector>

#include <glm/mat4x4.hpp>

#include "desktop/render/gl_program.h"
#include "platform/render/render_scene.h"

namespace tiptoe {

class ParticlePass {
 public:
  Status Init(GlslDialect dialect);
  // Returns the draw calls made (0 or 1).
  int Draw(const std::vector<ParticleSprite>& particles, const glm::mat4& view, const glm::mat4& viewProjection);

 private:
  struct Instance {
    float positionSize[4];
    float colour[4];
    float kind[4];
  };
  GlProgram program_;
  GlVertexArray vertexArray_;
  GlBuffer instances_;
  std::vector<Instance> staged_;
};

}  // namespace tiptoe
