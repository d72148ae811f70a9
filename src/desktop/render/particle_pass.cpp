/*
 * Draws the particles as camera-facing quads in a single instanced call. Draw filters the sprites
 * into staged_, uploads them to the instance buffer set up by Init, and adds their light to what
 * is already in the framebuffer. It should follow the opaque meshes, whose depth hides the
 * particles behind them.
 */
#include "desktop/render/particle_pass.h"

#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "desktop/render/shader_sources.h"

namespace tiptoe {

Status ParticlePass::Init(GlslDialect dialect) {
  if (Status built = program_.Build(kParticleShader.name, kParticleShader.vertex, kParticleShader.fragment, dialect); !built)
    return built;
  vertexArray_.Reset(NewGlVertexArray());
  instances_.Reset(NewGlBuffer());
  glBindVertexArray(vertexArray_.id());
  glBindBuffer(GL_ARRAY_BUFFER, instances_.id());
  // Only per-instance attributes exist; the four corners of a quad differ just by gl_VertexID.
  InstanceVec4Attributes(0, 1, sizeof(Instance), offsetof(Instance, positionSize));
  InstanceVec4Attributes(1, 1, sizeof(Instance), offsetof(Instance, colour));
  InstanceVec4Attributes(2, 1, sizeof(Instance), offsetof(Instance, kind));
  glBindVertexArray(0);
  return {};
}

int ParticlePass::Draw(const std::vector<ParticleSprite>& particles, const glm::mat4& view, const glm::mat4& viewProjection) {
  staged_.clear();
  for (const ParticleSprite& p : particles) {
    if (p.color.a <= 0 || p.size <= 0) continue;
    staged_.push_back({{p.position.x, p.position.y, p.position.z, p.size},
                       {p.color.r, p.color.g, p.color.b, p.color.a},
                       {static_cast<float>(p.kind), 0, 0, 0}});
  }
  // Leaves before any GL state is touched, and avoids an empty upload.
  if (staged_.empty()) return 0;
  // The camera's right and up axes in world space are the view matrix's first two rows.
  const Vector3 right{view[0][0], view[1][0], view[2][0]};
  const Vector3 up{view[0][1], view[1][1], view[2][1]};
  glUseProgram(program_.id());
  glUniformMatrix4fv(program_.Uniform("u_viewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniform3fv(program_.Uniform("u_cameraRight"), 1, glm::value_ptr(right));
  glUniform3fv(program_.Uniform("u_cameraUp"), 1, glm::value_ptr(up));
  glBindVertexArray(vertexArray_.id());
  glBindBuffer(GL_ARRAY_BUFFER, instances_.id());
  const auto bytes = static_cast<GLsizeiptr>(staged_.size() * sizeof(Instance));
  glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, staged_.data());
  glEnable(GL_BLEND);
  // Adds source × alpha to the target: 0.4 at alpha 0.5 over 0.5 gives 0.7. Sums do not depend on
  // order, so the particles need no sorting.
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  glDepthMask(GL_FALSE);
  // Culling is off so that a quad shows whichever way its strip winds; it is turned on again below
  // because FrameRenderer draws with it enabled.
  glDisable(GL_CULL_FACE);
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(staged_.size()));
  glEnable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
  return 1;
}

}  // namespace tiptoe
