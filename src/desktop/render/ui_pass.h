#pragma once
// Draws a UI quad list (ui_batch.h) over the frame, alpha-blended, with the glyph atlas bound;
// uploads the atlas rows that changed since the last frame first. Each run of quads of one shape
// and fill kind is one instanced call with a program made for that kind (built when first
// needed): a software rasteriser shades such a pixel about four times faster than with the one
// program that can draw every shape.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "desktop/render/font_cache.h"
#include "desktop/render/gl_program.h"
#include "desktop/render/ui_batch.h"

namespace tiptoe {

class UiPass {
 public:
  Status Init(GlslDialect dialect);
  // Returns the draw calls made.
  int Draw(FontCache& fonts, const std::vector<UiQuad>& quads, int width, int height);

  // The program a quad is drawn with: its shape code and how much of the fill code it needs.
  static int VariantOf(const UiQuad& quad);
  static constexpr int kShapes = 15, kFillKinds = 3, kVariants = kShapes * kFillKinds;
  // The fragment shader of a variant.
  static std::string VariantFragment(int variant);

 private:
  void UploadAtlas(FontCache& fonts);
  // A built program with its screen-size uniform found once.
  struct Built {
    GlProgram program;
    GLint screen = -1;
  };
  const Built& Program(int variant);
  Status Build(Built& built, const std::string& fragment) const;
  void PointAttributesAt(std::size_t firstQuad);

  GlslDialect dialect_ = GlslDialect::Desktop330;
  Built general_;  // draws any quad; used when a variant does not build
  std::array<std::unique_ptr<Built>, kVariants> variants_;
  std::array<bool, kVariants> variantFailed_{};
  GlVertexArray vertexArray_;
  GlBuffer instances_;
  GlTexture atlas_;
};

}  // namespace tiptoe
