#pragma once
// The UI of a frame as one list of quads for the UI shader, back to front: images as procedural
// sprites (sprite_shapes.h) with their fill, texts as glyph quads from the font atlas, and the
// caret of a focused input field. Built on the CPU, drawn by UiPass in one call.

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "desktop/render/font_cache.h"
#include "platform/render/render_scene.h"

namespace tiptoe {

// The per-instance record the UI shader reads (see shader_sources.h), five vec4s.
struct UiQuad {
  float rect[4];    // x, y, width, height in pixels, origin bottom-left
  float uv[4];      // glyphs: atlas u, v at the bottom-left and top-right corners
  float colour[4];
  float shape[4];   // shape code, corner radius px, stroke px, quarter turns
  float fill[4];    // method (0 none, then FillMethod + 1), amount, origin
};

inline constexpr float kGlyphShapeCode = 14;

// Where a caret goes: the focused field's text element.
struct CaretRequest {
  Rect box;
  std::string text;
  float fontSize = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;
  Color colour;
};

// Appends the elements' quads. When the glyph atlas starts over part-way, the list is laid out
// again, so no quad points at a glyph that is gone.
void AppendUiElements(FontCache& fonts, std::span<const UiElement> elements, std::vector<UiQuad>& out);
void AppendImage(const UiElement& image, std::vector<UiQuad>& out);
void AppendText(FontCache& fonts, const UiElement& text, std::vector<UiQuad>& out);
void AppendCaret(FontCache& fonts, const CaretRequest& caret, std::vector<UiQuad>& out);

}  // namespace tiptoe
