#pragma once
// Lays a UI text out in its rectangle: UTF-8, lines broken at '\n' and wrapped at spaces to the
// rectangle's width, each line aligned by the text's anchor, the block placed vertically by it
// (overflowing rather than cut). Pens sit on whole pixels so small text stays crisp.
// Rich-text tags are read as the game's texts use them: <color=#RRGGBB[AA]> or a colour name
// (red, green, blue, white, black, yellow, cyan, magenta, orange, grey) until </color>; <b>,
// <i> and <size=…> and their ends are dropped; anything else is shown as written.

#include <string>
#include <string_view>
#include <vector>

#include "desktop/render/font_cache.h"
#include "platform/math/types.h"
#include "platform/ui/rect.h"
#include "platform/ui/text.h"

namespace tiptoe {

struct StyledChar {
  char32_t codePoint = 0;
  Color colour;
};

// The characters of a text with the colours its tags give them (`base` outside tags).
std::vector<StyledChar> ParseRichText(std::string_view utf8, Color base);

struct GlyphQuad {
  Rect rect;  // screen pixels
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  Color colour;
};

struct TextLayout {
  std::vector<GlyphQuad> quads;
  Vector2 end{0, 0};   // the pen after the last character, on its baseline
  float ascent = 0, descent = 0;  // of the font at this size, for carets
  int lines = 0;
};

TextLayout LayoutText(FontCache& fonts, std::string_view utf8, const Rect& box, float fontSize, TextAnchor alignment,
                      Color colour);

}  // namespace tiptoe
