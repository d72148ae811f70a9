#pragma once
// The front end's shader bodies, without #version lines (see gl_program.h). Attribute locations
// and uniform names are the passes' contract with them.

#include <string_view>

namespace tiptoe {

struct ShaderBodies {
  std::string_view name;
  std::string_view vertex;
  std::string_view fragment;
};

// Instanced lit meshes. Per vertex: 0 position, 1 normal. Per instance: 2…5 model matrix
// columns, 6 colour, 7 emissive.
extern const ShaderBodies kMeshShader;
// The sky dome over a full-screen triangle (gl_VertexID, no attributes).
extern const ShaderBodies kSkyShader;
// Camera-facing particle sprites (gl_VertexID strip). Per instance: 0 position + size, 1 colour,
// 2 kind (x).
extern const ShaderBodies kParticleShader;
// UI quads in screen pixels (gl_VertexID strip). Per instance: 0 rectangle, 1 atlas uv, 2 colour,
// 3 shape (code, corner px, thickness px, quarter turns), 4 fill (method, amount, origin).
extern const ShaderBodies kUiShader;

inline constexpr const ShaderBodies* kAllShaders[] = {&kMeshShader, &kSkyShader, &kParticleShader, &kUiShader};

}  // namespace tiptoe
