/*
 * Turns the snapshot's meshes into per-kind instance lists and draws them with one shared program.
 * Init builds the geometry, vertex arrays and pattern texture once. Each frame Prepare must run
 * first: it culls, packs, sorts and sets the uniforms, and DrawOpaque and DrawSeeThrough then
 * upload and draw the lists it left. The two draws can have other passes between them, so both
 * select the program and the patterns again, while the uniform values stay with the program.
 */
#include "desktop/render/mesh_pass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include <glm/gtc/type_ptr.hpp>

#include "desktop/render/pattern_textures.h"
#include "desktop/render/primitive_geometry.h"
#include "desktop/render/shader_sources.h"

namespace tiptoe {
namespace {

// Alpha from here up counts as opaque, so a colour a rounding error short of 1 still writes depth
// and skips blending.
constexpr float kOpaqueAlpha = 0.999f;
constexpr GLint kPatternUnit = 1;  // unit 0 is the UI's glyph atlas

// Measured from the model's origin, not the middle of its vertices, because Prepare centres the
// sphere on the world matrix's translation.
float BoundingRadius(const MeshGeometry& geometry) {
  float r = 0;
  for (const MeshVertex& v : geometry.vertices) r = std::max(r, glm::length(v.position));
  return r;
}

// The six planes of the view volume (x·n + d ≥ 0 inside), from the view-projection matrix.
struct Frustum {
  glm::vec4 planes[6];
  // GLM stores columns, so the transpose makes t[0] to t[3] the matrix's rows. A point is inside
  // when -w ≤ x ≤ w in clip space, and likewise for y and z; row 3 plus row 0 is the x ≥ -w half
  // of that. Dividing by the normal's length turns the plane values into world distances that can
  // be compared with a radius.
  explicit Frustum(const glm::mat4& m) {
    const glm::mat4 t = glm::transpose(m);
    planes[0] = t[3] + t[0];
    planes[1] = t[3] - t[0];
    planes[2] = t[3] + t[1];
    planes[3] = t[3] - t[1];
    planes[4] = t[3] + t[2];
    planes[5] = t[3] - t[2];
    for (glm::vec4& p : planes) p /= glm::length(glm::vec3(p));
  }
  // A sphere of radius 2 whose centre lies 3 behind one plane is outside; at 1 behind it still
  // pokes in and is kept. Near the volume's corners a sphere may be kept though it is out of view,
  // which costs a draw but loses nothing.
  bool Outside(const Vector3& centre, float radius) const {
    for (const glm::vec4& p : planes)
      if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return true;
    return false;
  }
};

}  // namespace

Status MeshPass::Init(GlslDialect dialect) {
  if (Status built = program_.Build(kMeshShader.name, kMeshShader.vertex, kMeshShader.fragment, dialect); !built) return built;
  // A kind's place in kinds_ is its PrimitiveMesh value, which Prepare relies on when it indexes
  // with m.mesh.
  for (int k = 0; k < kKinds; ++k) {
    Kind& kind = kinds_[static_cast<std::size_t>(k)];
    const MeshGeometry geometry = BuildPrimitive(static_cast<PrimitiveMesh>(k));
    kind.boundingRadius = BoundingRadius(geometry);
    kind.vertexArray.Reset(NewGlVertexArray());
    kind.vertices.Reset(NewGlBuffer());
    kind.indices.Reset(NewGlBuffer());
    kind.instances.Reset(NewGlBuffer());
    kind.indexCount = static_cast<GLsizei>(geometry.indices.size());
    glBindVertexArray(kind.vertexArray.id());
    glBindBuffer(GL_ARRAY_BUFFER, kind.vertices.id());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(geometry.vertices.size() * sizeof(MeshVertex)),
                 geometry.vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    // The element buffer binding is part of the vertex array's state, so this has to happen while
    // the kind's vertex array is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, kind.indices.id());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(geometry.indices.size() * sizeof(std::uint16_t)),
                 geometry.indices.data(), GL_STATIC_DRAW);
    // The instance buffer has no storage yet. The attributes remember the buffer's name, so
    // DrawKind can give it new storage every frame without setting them again.
    glBindBuffer(GL_ARRAY_BUFFER, kind.instances.id());
    // A mat4 attribute takes four locations, one per column, so the model matrix fills 2 to 5 and
    // the colour starts at 6. These numbers must match the locations in the mesh shader.
    InstanceVec4Attributes(2, 4, sizeof(Instance), offsetof(Instance, model));
    InstanceVec4Attributes(6, 1, sizeof(Instance), offsetof(Instance, colour));
    InstanceVec4Attributes(7, 1, sizeof(Instance), offsetof(Instance, emissive));
    InstanceVec4Attributes(8, 1, sizeof(Instance), offsetof(Instance, material));
    InstanceVec4Attributes(9, 1, sizeof(Instance), offsetof(Instance, lights));
  }
  glBindVertexArray(0);
  BuildPatterns();
  return {};
}

void MeshPass::BuildPatterns() {
  const std::vector<PatternImage> images = BuildPatternImages();
  patterns_.Reset(NewGlTexture());
  glBindTexture(GL_TEXTURE_2D_ARRAY, patterns_.id());
  // The null pointer only allocates the layers; the loop below fills them one by one.
  glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, kPatternSize, kPatternSize, kPatternLayers, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  patternPeriods_.clear();
  for (int layer = 0; layer < kPatternLayers; ++layer) {
    const PatternImage& image = images[static_cast<std::size_t>(layer)];
    glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, layer, kPatternSize, kPatternSize, 1, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // Two floats per layer, x then y, in layer order: SetUniforms uploads the list as
    // kPatternLayers vec2 values.
    patternPeriods_.push_back(image.period.x);
    patternPeriods_.push_back(image.period.y);
  }
  // Has to follow the last layer's upload, since the smaller levels are computed from level 0 as
  // it stands now.
  glGenerateMipmap(GL_TEXTURE_2D_ARRAY);
  // Shrunk, a pattern reads the one nearest texel of the level whose texels are about a pixel:
  // the level is already an average, so this looks like the blend of four at a quarter of the
  // reads (a software renderer's largest cost per pixel here). Enlarged, near the eye, it blends.
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_NEAREST_MIPMAP_NEAREST);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
}

void MeshPass::BindPatterns() const {
  glActiveTexture(GL_TEXTURE0 + kPatternUnit);
  glBindTexture(GL_TEXTURE_2D_ARRAY, patterns_.id());
  // Back to unit 0, so that a later texture bind that picks no unit does not replace the patterns.
  glActiveTexture(GL_TEXTURE0);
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
  // Whole arrays are uploaded, so places past the last light are zero rather than left from an
  // earlier frame. The list must hold at most kMaxPointLights entries, which SelectLights ensures,
  // and keeps its order so that the instances' light indices fit.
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
  const RenderEnvironment& env = scene.environment;
  // Fog is switched off by a density of zero instead of a separate flag.
  glUniform4f(program_.Uniform("u_fog"), env.fogColor.r, env.fogColor.g, env.fogColor.b, env.fog ? env.fogDensity : 0.0f);
  glUniform1i(program_.Uniform("u_patterns"), kPatternUnit);
  glUniform2fv(program_.Uniform("u_patternPeriod"), kPatternLayers, patternPeriods_.data());
}

void MeshPass::Prepare(const RenderSnapshot& scene, const glm::mat4& viewProjection, const SelectedLights& lights) {
  for (Kind& kind : kinds_) {
    kind.opaque.clear();
    kind.seeThrough.clear();
  }
  drawn_ = culled_ = 0;
  const Frustum frustum(viewProjection);
  const Vector3 eye = scene.camera ? scene.camera->position : Vector3{0, 0, 0};
  for (const MeshInstance& m : scene.meshes) {
    const auto k = static_cast<std::size_t>(m.mesh);
    // A mesh value outside the table or a fully transparent mesh is dropped, and counts as neither
    // drawn nor culled.
    if (k >= kinds_.size() || m.color.a <= 0) continue;
    Kind& kind = kinds_[k];
    const Vector3 centre{m.world[3]};
    // The largest axis scale keeps the sphere around a stretched mesh: with scales 1, 3 and 2 a
    // radius of 0.5 becomes 1.5.
    const float scale = std::max({glm::length(glm::vec3(m.world[0])), glm::length(glm::vec3(m.world[1])),
                                  glm::length(glm::vec3(m.world[2]))});
    const float radius = kind.boundingRadius * scale;
    if (frustum.Outside(centre, radius)) {
      ++culled_;
      continue;
    }
    Sorted s;
    // By the distance to the centre. In a house the big pieces (floor, ceiling, walls) are what
    // the small ones stand in front of; their centres are far, so they go down after the
    // furniture and fill only what it left. Keyed on the nearest point instead, the floor under
    // the feet and the walls beside the eye went first and half the screen was shaded twice.
    s.depth = glm::distance(centre, eye);
    Instance& instance = s.instance;
    std::memcpy(instance.model, glm::value_ptr(m.world), sizeof instance.model);
    const float colour[4] = {m.color.r, m.color.g, m.color.b, m.color.a};
    const float emissive[4] = {m.emissive.r, m.emissive.g, m.emissive.b, 1};
    const float material[4] = {static_cast<float>(m.pattern), m.patternScale > 0 ? m.patternScale : 1.0f, 0, 0};
    std::memcpy(instance.colour, colour, sizeof colour);
    std::memcpy(instance.emissive, emissive, sizeof emissive);
    std::memcpy(instance.material, material, sizeof material);
    // The same sphere that passed the frustum test picks the lights. The indices travel as floats
    // because the instance attributes are float vectors; numbers this small are exact.
    const MeshLights reaching = LightsReaching(lights.points, centre, radius);
    for (int i = 0; i < kLightsPerMesh; ++i) instance.lights[i] = static_cast<float>(reaching[static_cast<std::size_t>(i)]);
    (m.color.a >= kOpaqueAlpha ? kind.opaque : kind.seeThrough).push_back(s);
    ++drawn_;
  }
  for (Kind& kind : kinds_) {
    // Stable sorting keeps meshes at equal depth in scene order, so their order does not change
    // from frame to frame by itself.
    std::stable_sort(kind.opaque.begin(), kind.opaque.end(), [](const Sorted& a, const Sorted& b) { return a.depth < b.depth; });
    std::stable_sort(kind.seeThrough.begin(), kind.seeThrough.end(), [](const Sorted& a, const Sorted& b) { return a.depth > b.depth; });
  }
  SetUniforms(scene, viewProjection, lights);
}

// Works for either list of a kind. The sort depth is stripped first, as the attributes expect
// Instance records packed with a stride of sizeof(Instance).
int MeshPass::DrawKind(Kind& kind, std::vector<Sorted>& instances) {
  if (instances.empty()) return 0;
  kind.upload.clear();
  for (const Sorted& s : instances) kind.upload.push_back(s.instance);
  glBindVertexArray(kind.vertexArray.id());
  glBindBuffer(GL_ARRAY_BUFFER, kind.instances.id());
  // Orphaning the old storage lets the driver keep drawing last frame's while we fill this one.
  const auto bytes = static_cast<GLsizeiptr>(kind.upload.size() * sizeof(Instance));
  glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, kind.upload.data());
  glDrawElementsInstanced(GL_TRIANGLES, kind.indexCount, GL_UNSIGNED_SHORT, nullptr, static_cast<GLsizei>(kind.upload.size()));
  return 1;
}

int MeshPass::DrawOpaque() {
  glUseProgram(program_.id());
  BindPatterns();
  // Kinds in the order of their nearest mesh.
  std::array<std::size_t, kKinds> order{};
  for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
  // Prepare has sorted the lists, so the front entry is the nearest. Empty kinds get infinity and
  // go last: with nearest depths 5, none and 2, the order is 2, 0, 1.
  auto nearest = [&](std::size_t k) { return kinds_[k].opaque.empty() ? INFINITY : kinds_[k].opaque.front().depth; };
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return nearest(a) < nearest(b); });
  int calls = 0;
  for (std::size_t k : order) calls += DrawKind(kinds_[k], kinds_[k].opaque);
  glBindVertexArray(0);
  return calls;
}

int MeshPass::DrawSeeThrough() {
  glUseProgram(program_.id());
  BindPatterns();
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // The depth test still hides what lies behind opaque meshes, but a see-through mesh must not
  // write depth, or it would block others drawn after it that lie further away.
  glDepthMask(GL_FALSE);
  int calls = 0;
  for (Kind& kind : kinds_) calls += DrawKind(kind, kind.seeThrough);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
  return calls;
}

}  // namespace tiptoe
