/*
 * Flattens UI elements into UiQuad records appended to the caller's vector in element order.
 * AppendUiElements sends each element to AppendImage or AppendText and watches the font cache's
 * generation, because laying out text can restart the atlas that earlier quads refer to.
 * SpriteStyle's shares of a side become pixels here, so the shader gets its sizes ready to use.
 */
#include "desktop/render/ui_batch.h"

#include <algorithm>
#include <cmath>

#include "desktop/render/sprite_shapes.h"
#include "desktop/render/text_layout.h"

namespace tiptoe {
namespace {

UiQuad Quad(const Rect& r, Color c) {
  return {{r.x, r.y, r.width, r.height}, {0, 0, 0, 0}, {c.r, c.g, c.b, c.a}, {0, 0, 0, 0}, {0, 0, 0, 0}};
}

void AppendGlyphs(const TextLayout& layout, std::vector<UiQuad>& out) {
  for (const GlyphQuad& g : layout.quads) {
    UiQuad q = Quad(g.rect, g.colour);
    // The quad's bottom row samples the cell's bottom row (v1), its top row the top (v0).
    q.uv[0] = g.u0;
    q.uv[1] = g.v1;
    q.uv[2] = g.u1;
    q.uv[3] = g.v0;
    q.shape[0] = kGlyphShapeCode;
    out.push_back(q);
  }
}

}  // namespace

void AppendImage(const UiElement& image, std::vector<UiQuad>& out) {
  if (image.color.a <= 0 || image.fillAmount <= 0) return;
  const SpriteStyle style = StyleForSprite(image.sprite);
  const float side = std::min(image.screenRect.width, image.screenRect.height);
  UiQuad q = Quad(image.screenRect, image.color);
  q.shape[0] = static_cast<float>(style.shape);
  q.shape[1] = style.corner * side;
  // Kept to at least one pixel so strokes do not vanish on small sprites: 0.12 of a 5 px side
  // would be 0.6.
  q.shape[2] = std::max(1.0f, style.thickness * side);
  q.shape[3] = static_cast<float>(style.quarterTurns);
  q.fill[0] = static_cast<float>(image.fillMethod) + 1;
  q.fill[1] = std::clamp(image.fillAmount, 0.0f, 1.0f);
  q.fill[2] = static_cast<float>(image.fillOrigin);
  out.push_back(q);
}

void AppendText(FontCache& fonts, const UiElement& text, std::vector<UiQuad>& out) {
  if (text.text.empty() || text.color.a <= 0) return;
  AppendGlyphs(LayoutText(fonts, text.text, text.screenRect, text.fontSize, text.alignment, text.color), out);
}

void AppendCaret(FontCache& fonts, const CaretRequest& caret, std::vector<UiQuad>& out) {
  const TextLayout layout = LayoutText(fonts, caret.text, caret.box, caret.fontSize, caret.alignment, caret.colour);
  // Text of size 14 gets a 1 px caret, size 28 a 2 px one.
  const float width = std::max(1.0f, std::round(caret.fontSize / 14));
  // Stands one pixel past the pen, from the descent below the baseline to the ascent above it, and
  // is opaque even when the text is faded.
  out.push_back(Quad({layout.end.x + 1, layout.end.y - layout.descent, width, layout.ascent + layout.descent},
                     {caret.colour.r, caret.colour.g, caret.colour.b, 1}));
}

void AppendUiElements(FontCache& fonts, std::span<const UiElement> elements, std::vector<UiQuad>& out) {
  const std::size_t start = out.size();
  for (int attempt = 0;; ++attempt) {
    const int generation = fonts.generation();
    for (const UiElement& e : elements) {
      if (e.kind == UiElement::Kind::Image) AppendImage(e, out);
      else AppendText(fonts, e, out);
    }
    // An atlas restart part-way through leaves earlier texts pointing at cleared glyphs: lay the
    // whole list out once more on the fresh atlas.
    if (fonts.generation() == generation || attempt == 1) return;
    // Cuts back to this call's starting size, so quads the caller had appended before stay.
    out.resize(start);
  }
}

}  // namespace tiptoe
