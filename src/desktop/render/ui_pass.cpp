#include "desktop/render/ui_pass.h"

#include <cstddef>

#include "desktop/render/shader_sources.h"

namespace tiptoe {

bool UiPass::Init(GlslDialect dialect, std::string* error) {
  if (!program_.Build(kUiShader.name, kUiShader.vertex, kUiShader.fragment, dialect, error)) return false;
  vertexArray_.Reset(NewGlVertexArray());
  instances_.Reset(NewGlBuffer());
  glBindVertexArray(vertexArray_.id());
  glBindBuffer(GL_ARRAY_BUFFER, instances_.id());
  InstanceVec4Attributes(0, 1, sizeof(UiQuad), offsetof(UiQuad, rect));
  InstanceVec4Attributes(1, 1, sizeof(UiQuad), offsetof(UiQuad, uv));
  InstanceVec4Attributes(2, 1, sizeof(UiQuad), offsetof(UiQuad, colour));
  InstanceVec4Attributes(3, 1, sizeof(UiQuad), offsetof(UiQuad, shape));
  InstanceVec4Attributes(4, 1, sizeof(UiQuad), offsetof(UiQuad, fill));
  glBindVertexArray(0);

  atlas_.Reset(NewGlTexture());
  glBindTexture(GL_TEXTURE_2D, atlas_.id());
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, FontCache::kAtlasSize, FontCache::kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
  glUseProgram(program_.id());
  glUniform1i(program_.Uniform("u_atlas"), 0);
  return true;
}

void UiPass::UploadAtlas(FontCache& fonts) {
  if (fonts.dirtyBottom() <= fonts.dirtyTop()) return;
  const int top = fonts.dirtyTop();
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
  glUseProgram(program_.id());
  glUniform2f(program_.Uniform("u_screen"), static_cast<float>(width), static_cast<float>(height));
  glBindVertexArray(vertexArray_.id());
  glBindBuffer(GL_ARRAY_BUFFER, instances_.id());
  const auto bytes = static_cast<GLsizeiptr>(quads.size() * sizeof(UiQuad));
  glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, quads.data());
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(quads.size()));
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  glEnable(GL_DEPTH_TEST);
  glBindVertexArray(0);
  return 1;
}

}  // namespace tiptoe
