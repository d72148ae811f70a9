/*
 * Streams a quad list into one instance buffer and draws it in runs of neighbouring quads that
 * share a variant, keeping list order so that later quads blend over earlier ones. Init has to
 * succeed before Draw, since it builds the general program and creates the vertex array, buffer
 * and atlas texture. Draw uploads the dirty atlas rows, then asks Program for each run's shader,
 * which is built on first use and kept.
 */
#include "desktop/render/ui_pass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "desktop/render/shader_sources.h"
#include "platform/log/debug_log.h"

namespace tiptoe {

Status UiPass::Init(GlslDialect dialect) {
  dialect_ = dialect;
  if (Status built = Build(general_, std::string(kUiShader.fragment)); !built) return built;
  vertexArray_.Reset(NewGlVertexArray());
  instances_.Reset(NewGlBuffer());
  glBindVertexArray(vertexArray_.id());
  glBindBuffer(GL_ARRAY_BUFFER, instances_.id());
  PointAttributesAt(0);
  glBindVertexArray(0);

  atlas_.Reset(NewGlTexture());
  glBindTexture(GL_TEXTURE_2D, atlas_.id());
  // Only reserves storage; the glyph pixels arrive through UploadAtlas.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, FontCache::kAtlasSize, FontCache::kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
  return {};
}

// Instances are counted from 0 in each draw, so a run is reached by moving the offsets instead:
// quad 10 starts at byte 800, at 80 bytes a record. The vertex array and the instance buffer have
// to be bound first.
void UiPass::PointAttributesAt(std::size_t firstQuad) {
  const std::size_t base = firstQuad * sizeof(UiQuad);
  InstanceVec4Attributes(0, 1, sizeof(UiQuad), base + offsetof(UiQuad, rect));
  InstanceVec4Attributes(1, 1, sizeof(UiQuad), base + offsetof(UiQuad, uv));
  InstanceVec4Attributes(2, 1, sizeof(UiQuad), base + offsetof(UiQuad, colour));
  InstanceVec4Attributes(3, 1, sizeof(UiQuad), base + offsetof(UiQuad, shape));
  InstanceVec4Attributes(4, 1, sizeof(UiQuad), base + offsetof(UiQuad, fill));
}

// Shape 3 with method 3 at amount 0.5 gives 3 * 3 + 2 = 11; at amount 1 nothing is cut away, so it
// is 9. The clamp keeps the result a valid index into variants_.
int UiPass::VariantOf(const UiQuad& quad) {
  const int shape = std::clamp(static_cast<int>(std::lround(quad.shape[0])), 0, kShapes - 1);
  const float method = quad.fill[0], amount = quad.fill[1];
  const int fill = method < 0.5f || amount >= 1 ? 0 : method < 2.5f ? 1 : 2;  // none, straight, radial
  return shape * kFillKinds + fill;
}

// Undoes VariantOf's packing: 11 becomes UI_SHAPE 3 and UI_FILL 2. Init builds the general program
// from the same source without these defines.
std::string UiPass::VariantFragment(int variant) {
  return "#define UI_SHAPE " + std::to_string(variant / kFillKinds) + "\n#define UI_FILL " + std::to_string(variant % kFillKinds) +
         "\n" + std::string(kUiShader.fragment);
}

Status UiPass::Build(Built& built, const std::string& fragment) const {
  if (Status status = built.program.Build(kUiShader.name, kUiShader.vertex, fragment, dialect_); !status) return status;
  // glUniform1i writes to the program in use, so it is made current first. Sampler 0 matches the
  // GL_TEXTURE0 unit that Draw activates.
  glUseProgram(built.program.id());
  glUniform1i(built.program.Uniform("u_atlas"), 0);
  built.screen = built.program.Uniform("u_screen");
  return {};
}

const UiPass::Built& UiPass::Program(int variant) {
  auto& slot = variants_[static_cast<std::size_t>(variant)];
  // A failed variant is remembered, so it is neither compiled nor logged again on every frame.
  if (slot || variantFailed_[static_cast<std::size_t>(variant)]) return slot ? *slot : general_;
  auto built = std::make_unique<Built>();
  if (Status status = Build(*built, VariantFragment(variant)); !status) {
    Debug::LogWarning("The UI shader for one shape does not build; that shape is drawn the slow way: " + status.error());
    variantFailed_[static_cast<std::size_t>(variant)] = true;
    return general_;
  }
  slot = std::move(built);
  return *slot;
}

// Expects the atlas texture to be bound already. The dirty rows run from top up to but not
// including bottom, and are sent at full atlas width.
void UiPass::UploadAtlas(FontCache& fonts) {
  if (fonts.dirtyBottom() <= fonts.dirtyTop()) return;
  const int top = fonts.dirtyTop();
  // Rows are one byte per pixel and tightly packed.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, top, FontCache::kAtlasSize, fonts.dirtyBottom() - top, GL_RED, GL_UNSIGNED_BYTE,
                  fonts.atlas().data() + static_cast<std::size_t>(top) * FontCache::kAtlasSize);
  fonts.MarkUploaded();
}

int UiPass::Draw(FontCache& fonts, const std::vector<UiQuad>& quads, int width, int height) {
  if (quads.empty()) return 0;
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, atlas_.id());
  UploadAtlas(fonts);
  glBindVertexArray(vertexArray_.id());
  glBindBuffer(GL_ARRAY_BUFFER, instances_.id());
  const auto bytes = static_cast<GLsizeiptr>(quads.size() * sizeof(UiQuad));
  // Asking for new storage first lets the driver avoid waiting for earlier draws that still read
  // the old contents.
  glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, quads.data());
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so an opaque target stays opaque: 0.5 over 1 gives 0.5 + 0.5 = 1,
  // where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  int calls = 0;
  for (std::size_t first = 0; first < quads.size();) {
    const int variant = VariantOf(quads[first]);
    std::size_t end = first + 1;
    while (end < quads.size() && VariantOf(quads[end]) == variant) ++end;
    const Built& program = Program(variant);
    glUseProgram(program.program.id());
    glUniform2f(program.screen, static_cast<float>(width), static_cast<float>(height));
    PointAttributesAt(first);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(end - first));
    ++calls;
    first = end;
  }
  // Leaves blending off and culling and depth testing on, whatever they were before the call.
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  glEnable(GL_DEPTH_TEST);
  glBindVertexArray(0);
  return calls;
}

}  // namespace tiptoe
