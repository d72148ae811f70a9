#include "desktop/render/sky_pass.h"

#include <numbers>

#include <glm/gtc/type_ptr.hpp>

#include "desktop/render/shader_sources.h"

namespace tiptoe {
namespace {

Vector3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }

bool Has(const Material& m, std::string_view colour) { return m.colors().find(colour) != m.colors().end(); }

}  // namespace

bool IsSkyMaterial(const Material& sky) { return !sky.shader.empty() || !sky.floats().empty() || !sky.colors().empty(); }

SkyColours SkyColoursOf(const Material& sky) {
  SkyColours out;
  if (Has(sky, "_TopColor") || Has(sky, "_HorizonColor") || Has(sky, "_BottomColor")) {
    if (Has(sky, "_TopColor")) out.zenith = Rgb(sky.GetColor("_TopColor"));
    if (Has(sky, "_HorizonColor")) out.horizon = Rgb(sky.GetColor("_HorizonColor"));
    if (Has(sky, "_BottomColor")) out.ground = Rgb(sky.GetColor("_BottomColor"));
    return out;
  }
  // A procedural sky's tint is its daytime colour; the house is at night, so it only tints the
  // night gradient, brightened or dimmed by the exposure (1.3 is the usual default).
  const float exposure = sky.HasFloat("_Exposure") ? sky.GetFloat("_Exposure") / 1.3f : 1.0f;
  if (Has(sky, "_SkyTint")) {
    const Vector3 tint = Rgb(sky.GetColor("_SkyTint")) * 2.0f;
    out.zenith *= tint;
    out.horizon *= tint;
  }
  if (Has(sky, "_GroundColor")) out.ground = Rgb(sky.GetColor("_GroundColor")) * 0.05f;
  out.zenith *= exposure;
  out.horizon *= exposure;
  out.ground *= exposure;
  return out;
}

Status SkyPass::Init(GlslDialect dialect) {
  empty_.Reset(NewGlVertexArray());
  return program_.Build(kSkyShader.name, kSkyShader.vertex, kSkyShader.fragment, dialect);
}

void SkyPass::Draw(const Material& sky, const glm::mat4& view, const glm::mat4& projection, const SelectedLights& lights) {
  const SkyColours colours = SkyColoursOf(sky);
  // Directions only: the view's rotation without its translation.
  const glm::mat4 inverse = glm::inverse(projection * glm::mat4(glm::mat3(view)));
  glUseProgram(program_.id());
  glUniformMatrix4fv(program_.Uniform("u_inverseViewProjection"), 1, GL_FALSE, glm::value_ptr(inverse));
  glUniform1f(program_.Uniform("u_rotation"), sky.GetFloat("_Rotation") * std::numbers::pi_v<float> / 180.0f);
  glUniform3fv(program_.Uniform("u_zenith"), 1, glm::value_ptr(colours.zenith));
  glUniform3fv(program_.Uniform("u_horizon"), 1, glm::value_ptr(colours.horizon));
  glUniform3fv(program_.Uniform("u_ground"), 1, glm::value_ptr(colours.ground));
  const Vector3 moon = -lights.direction;
  glUniform3fv(program_.Uniform("u_moonDirection"), 1, glm::value_ptr(moon));
  glUniform1f(program_.Uniform("u_moon"), lights.hasDirectional && moon.y > 0 ? 1.0f : 0.0f);
  glUniform1f(program_.Uniform("u_stars"), 1.0f);
  // At the far plane (depth 1, the cleared value): drawn after the opaque meshes with a
  // less-or-equal test, only the pixels nothing covers are shaded.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glBindVertexArray(empty_.id());
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
}

}  // namespace tiptoe
