/*
 * Draws the scene's primitive meshes with instancing. Init builds the shader and, for each
 * primitive kind, a vertex array with fixed geometry and a refillable instance buffer; it must
 * succeed, with a GL context current, before Draw. Each Draw sorts the meshes into opaque and
 * see-through lists per kind, sets the uniforms once, then draws the opaque lists before the
 * blended ones.
 */
#include "desktop/mesh_pass.h"

#include <cstddef>
#include <cstring>

#include <glm/gtc/type_ptr.hpp>

#include "desktop/primitive_geometry.h"
#include "desktop/shader_sources.h"

namespace tiptoe {
namespace {

// Alpha this close to 1 counts as opaque, so a small rounding error does not move a solid mesh
// into the blended pass.
constexpr float kOpaqueAlpha = 0.999f;

}  // namespace

bool MeshPass::Init(GlslDialect dialect, std::string* error) {
  if (!program_.Build(kMeshShader.name, kMeshShader.vertex, kMeshShader.fragment, dialect, error)) return false;
  for (int k = 0; k < kKinds; ++k) {
    // The index is the PrimitiveMesh value, and Draw finds a mesh's kind by the same number.
    Kind& kind = kinds_[static_cast<std::size_t>(k)];
    const MeshGeometry geometry = BuildPrimitive(static_cast<PrimitiveMesh>(k));
    kind.vertexArray.Reset(NewGlVertexArray());
    kind.vertices.Reset(NewGlBuffer());
    kind.indices.Reset(NewGlBuffer());
    kind.instances.Reset(NewGlBuffer());
    kind.indexCount = static_cast<GLsizei>(geometry.indices.size());
    // Bound first because the vertex array records the attribute pointers and the index buffer set
    // while it is bound; DrawKind then needs to bind only this.
    glBindVertexArray(kind.vertexArray.id());
    glBindBuffer(GL_ARRAY_BUFFER, kind.vertices.id());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(geometry.vertices.size() * sizeof(MeshVertex)),
                 geometry.vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, kind.indices.id());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(geometry.indices.size() * sizeof(std::uint16_t)),
                 geometry.indices.data(), GL_STATIC_DRAW);
    // An attribute keeps the buffer that is bound when it is set up, so the instance buffer has to
    // replace the vertex buffer before the next three calls.
    glBindBuffer(GL_ARRAY_BUFFER, kind.instances.id());
    // A matrix fills four vec4 slots, 2 to 5, which is why the colour starts at 6. These numbers
    // must match the shader's inputs.
    InstanceVec4Attributes(2, 4, sizeof(Instance), offsetof(Instance, model));
    InstanceVec4Attributes(6, 1, sizeof(Instance), offsetof(Instance, colour));
    InstanceVec4Attributes(7, 1, sizeof(Instance), offsetof(Instance, emissive));
  }
  glBindVertexArray(0);
  return true;
}

void MeshPass::SetUniforms(const RenderSnapshot& scene, const glm::mat4& viewProjection, const SelectedLights& lights) {
  const GLuint p = program_.id();
  glUseProgram(p);
  glUniformMatrix4fv(program_.Uniform("u_viewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
  const Vector3 eye = scene.camera ? scene.camera->position : Vector3{0, 0, 0};
  glUniform3fv(program_.Uniform("u_cameraPosition"), 1, glm::value_ptr(eye));
  const Color& ambient = scene.environment.ambientLight;
  glUniform3f(program_.Uniform("u_ambient"), ambient.r, ambient.g, ambient.b);
  glUniform3fv(program_.Uniform("u_lightDirection"), 1, glm::value_ptr(lights.direction));
  glUniform3fv(program_.Uniform("u_lightColour"), 1, glm::value_ptr(lights.directionalColour));
  // Room for kMaxPointLights lights, the limit SelectedLights keeps to; unused entries stay zero.
  // Light 2 has its position at 8 to 10, its range at 11 and its colour at 6 to 8.
  float positions[4 * kMaxPointLights] = {};
  float colours[3 * kMaxPointLights] = {};
  for (std::size_t i = 0; i < lights.points.size(); ++i) {
    const LightInstance& l = lights.points[i];
    std::memcpy(&positions[i * 4], glm::value_ptr(l.position), 3 * sizeof(float));
    positions[i * 4 + 3] = l.range;
    colours[i * 3 + 0] = l.color.r * l.intensity;
    colours[i * 3 + 1] = l.color.g * l.intensity;
    colours[i * 3 + 2] = l.color.b * l.intensity;
  }
  glUniform4fv(program_.Uniform("u_pointPositionRange"), kMaxPointLights, positions);
  glUniform3fv(program_.Uniform("u_pointColour"), kMaxPointLights, colours);
  glUniform1i(program_.Uniform("u_pointCount"), static_cast<GLint>(lights.points.size()));
  const RenderEnvironment& env = scene.environment;
  // The fourth component carries the density, and a density of 0 stands for no fog.
  glUniform4f(program_.Uniform("u_fog"), env.fogColor.r, env.fogColor.g, env.fogColor.b, env.fog ? env.fogDensity : 0.0f);
}

// A kind's opaque and see-through lists pass through the same instance buffer in turn, so each
// call uploads its list just before drawing it. An empty list costs no draw call and counts as 0.
int MeshPass::DrawKind(Kind& kind, const std::vector<Instance>& instances) {
  if (instances.empty()) return 0;
  glBindVertexArray(kind.vertexArray.id());
  glBindBuffer(GL_ARRAY_BUFFER, kind.instances.id());
  // Orphaning the old storage lets the driver keep drawing last frame's while we fill this one.
  const auto bytes = static_cast<GLsizeiptr>(instances.size() * sizeof(Instance));
  glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, instances.data());
  // The index type must match the 16-bit indices uploaded in Init.
  glDrawElementsInstanced(GL_TRIANGLES, kind.indexCount, GL_UNSIGNED_SHORT, nullptr, static_cast<GLsizei>(instances.size()));
  return 1;
}

int MeshPass::Draw(const RenderSnapshot& scene, const glm::mat4& viewProjection, const SelectedLights& lights) {
  for (Kind& kind : kinds_) {
    // Clearing keeps the vectors' memory, so later frames seldom allocate.
    kind.opaque.clear();
    kind.seeThrough.clear();
  }
  for (const MeshInstance& m : scene.meshes) {
    const auto k = static_cast<std::size_t>(m.mesh);
    // Skips mesh values that have no kind, which would index past the array, and meshes that are
    // wholly transparent.
    if (k >= kinds_.size() || m.color.a <= 0) continue;
    Instance instance;
    std::memcpy(instance.model, glm::value_ptr(m.world), sizeof instance.model);
    const float colour[4] = {m.color.r, m.color.g, m.color.b, m.color.a};
    const float emissive[4] = {m.emissive.r, m.emissive.g, m.emissive.b, 1};
    std::memcpy(instance.colour, colour, sizeof colour);
    std::memcpy(instance.emissive, emissive, sizeof emissive);
    (m.color.a >= kOpaqueAlpha ? kinds_[k].opaque : kinds_[k].seeThrough).push_back(instance);
  }
  SetUniforms(scene, viewProjection, lights);
  int calls = 0;
  for (Kind& kind : kinds_) calls += DrawKind(kind, kind.opaque);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // See-through meshes leave the depth buffer alone, so one drawn early cannot hide another drawn
  // behind it later.
  glDepthMask(GL_FALSE);
  for (Kind& kind : kinds_) calls += DrawKind(kind, kind.seeThrough);
  // Must be turned back on: clearing the depth buffer obeys this mask too, so the next frame's
  // clear would do nothing.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
  return calls;
}

}  // namespace tiptoe
