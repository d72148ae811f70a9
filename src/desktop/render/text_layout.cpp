/*
 * Turns rich text into positioned glyph quads in stages. ParseRichText decodes the bytes and
 * colours each character from a stack that ReadTag pushes and pops, BreakLines splits the
 * characters into measured lines, and LayoutText places those lines in the box. Measuring and
 * placing use the same clamped pixel size, so line widths agree with the pen's steps. Vertical
 * coordinates grow upwards, so each further line has a smaller baseline.
 */
#include "desktop/render/text_layout.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace tiptoe {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// One code point from s at i (advancing i); malformed bytes read as U+FFFD.
char32_t DecodeUtf8(std::string_view s, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(s[i++]);
  if (lead < 0x80) return lead;
  // The number of bytes that follow the lead; -1 marks a stray continuation byte (0x80 to 0xBF),
  // which reads as one replacement character.
  const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  if (extra < 0 || i + static_cast<std::size_t>(extra) > s.size()) return kReplacement;
  // Keeps the lead's payload bits: for E2 82 AC, `extra` is 2 and the mask 0x0F leaves 2; the loop
  // then makes 0x82 and 0x20AC.
  char32_t cp = lead & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    const auto next = static_cast<unsigned char>(s[i]);
    // `i` stays on the offending byte, so that byte is decoded afresh on the next call.
    if ((next & 0xC0) != 0x80) return kReplacement;
    cp = (cp << 6) | (next & 0x3F);
    ++i;
  }
  return cp > 0x10FFFF ? kReplacement : cp;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<Color> ParseColour(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'')) value = value.substr(1, value.size() - 2);
  struct Named {
    std::string_view name;
    Color colour;
  };
  static constexpr Named kNames[] = {
      {"red", {1, 0, 0, 1}},     {"green", {0, 0.5f, 0, 1}},  {"blue", {0, 0, 1, 1}},       {"white", {1, 1, 1, 1}},
      {"black", {0, 0, 0, 1}},   {"yellow", {1, 0.92f, 0.016f, 1}}, {"cyan", {0, 1, 1, 1}}, {"magenta", {1, 0, 1, 1}},
      {"orange", {1, 0.65f, 0, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}},
  };
  for (const Named& n : kNames)
    if (n.name == value) return n.colour;
  if (value.empty() || value[0] != '#' || (value.size() != 7 && value.size() != 9)) return std::nullopt;
  float channels[4] = {1, 1, 1, 1};
  // Seven characters give three channels and leave alpha at 1; nine give four. "80" becomes 128 /
  // 255, about 0.5.
  for (std::size_t c = 0; c * 2 + 1 < value.size(); ++c) {
    const int hi = HexDigit(value[1 + c * 2]), lo = HexDigit(value[2 + c * 2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

// The length of a recognised tag at the start of `rest` (0 when it is not one), and what it does
// to the colour stack.
std::size_t ReadTag(std::string_view rest, std::vector<Color>& colours) {
  const std::size_t close = rest.find('>');
  if (close == std::string_view::npos) return 0;
  const std::string_view tag = rest.substr(1, close - 1);
  if (tag == "b" || tag == "/b" || tag == "i" || tag == "/i" || tag == "/size" || tag.starts_with("size=")) return close + 1;
  if (tag == "/color") {
    // The bottom entry is the base colour and is kept, so a surplus </color> is swallowed and
    // colours.back() stays valid.
    if (colours.size() > 1) colours.pop_back();
    return close + 1;
  }
  if (tag.starts_with("color=")) {
    const auto colour = ParseColour(tag.substr(6));
    // Returning 0 with the stack untouched makes the caller show the tag as text.
    if (!colour) return 0;
    colours.push_back(*colour);
    return close + 1;
  }
  return 0;
}

struct Line {
  std::vector<StyledChar> chars;
  float width = 0;
};

float Advance(FontCache& fonts, char32_t cp, int size) { return fonts.Glyph(cp, size).advance; }

// Greedy wrapping: characters join the last line until one would pass maxWidth. A maxWidth of zero
// or less turns wrapping off. There is at least one line even for empty text.
std::vector<Line> BreakLines(FontCache& fonts, const std::vector<StyledChar>& chars, int size, float maxWidth) {
  std::vector<Line> lines(1);
  for (const StyledChar& c : chars) {
    if (c.codePoint == U'\n') {
      lines.emplace_back();
      continue;
    }
    Line& line = lines.back();
    const float advance = Advance(fonts, c.codePoint, size);
    // A space does not trigger a wrap itself; it may run past the edge, and the next visible
    // character then breaks the line there.
    if (maxWidth > 0 && line.width + advance > maxWidth && c.codePoint != U' ') {
      // Move the word being written to a new line, if the line has an earlier space.
      auto space = std::find_if(line.chars.rbegin(), line.chars.rend(), [](const StyledChar& s) { return s.codePoint == U' '; });
      if (space != line.chars.rend()) {
        // base() points just after the space found, so one step back is the space itself, which
        // ends up on neither line. If the "d" of "ab cd" overflows, "ab" stays and the next line
        // starts with "c".
        const auto at = space.base() - 1;
        Line next;
        next.chars.assign(at + 1, line.chars.end());
        line.chars.erase(at, line.chars.end());
        line.width = 0;
        for (const StyledChar& k : line.chars) line.width += Advance(fonts, k.codePoint, size);
        for (const StyledChar& k : next.chars) next.width += Advance(fonts, k.codePoint, size);
        lines.push_back(std::move(next));
      }
    }
    // Uses lines.back() again instead of `line`: the push_back above may have moved the vector's
    // storage, and the character belongs on the new line.
    lines.back().chars.push_back(c);
    lines.back().width += advance;
  }
  return lines;
}

}  // namespace

std::vector<StyledChar> ParseRichText(std::string_view utf8, Color base) {
  std::vector<StyledChar> out;
  std::vector<Color> colours{base};
  for (std::size_t i = 0; i < utf8.size();) {
    if (utf8[i] == '<') {
      if (const std::size_t tag = ReadTag(utf8.substr(i), colours)) {
        i += tag;
        continue;
      }
    }
    const char32_t cp = DecodeUtf8(utf8, i);
    // Dropped so that a CR LF pair breaks the line once.
    if (cp == U'\r') continue;
    Color c = colours.back();
    if (colours.size() > 1) c.a *= base.a;  // tags colour the text; the element still fades it
    out.push_back({cp == U'\t' ? U' ' : cp, c});
  }
  return out;
}

TextLayout LayoutText(FontCache& fonts, std::string_view utf8, const Rect& box, float fontSize, TextAnchor alignment,
                      Color colour) {
  TextLayout layout;
  const int size = std::clamp(static_cast<int>(std::lround(fontSize)), FontCache::kMinPixelSize, FontCache::kMaxPixelSize);
  const FontMetrics metrics = fonts.Metrics(size);
  layout.ascent = metrics.ascent;
  layout.descent = metrics.descent;
  const std::vector<Line> lines = BreakLines(fonts, ParseRichText(utf8, colour), size, box.width);
  layout.lines = static_cast<int>(lines.size());

  const int column = static_cast<int>(alignment) % 3;  // left, centre, right
  const int row = static_cast<int>(alignment) / 3;     // upper, middle, lower
  // n lines span n - 1 skips plus one ascent and one descent: three lines with skip 20, ascent 15
  // and descent 5 take 60.
  const float blockHeight = static_cast<float>(lines.size() - 1) * metrics.lineSkip + metrics.ascent + metrics.descent;
  const float top = row == 0 ? box.yMax() : row == 1 ? box.center().y + blockHeight / 2 : box.yMin() + blockHeight;
  float baseline = std::round(top - metrics.ascent);
  for (const Line& line : lines) {
    // Negative when the line is wider than the box: a centred line then sticks out on both sides,
    // a right-aligned one on the left.
    const float slack = box.width - line.width;
    float pen = std::round(column == 0 ? box.x : column == 1 ? box.x + slack / 2 : box.x + slack);
    for (const StyledChar& c : line.chars) {
      const GlyphCell g = fonts.Glyph(c.codePoint, size);
      if (g.width > 0)
        layout.quads.push_back({{pen + g.left, baseline + g.top - static_cast<float>(g.height), static_cast<float>(g.width),
                                 static_cast<float>(g.height)},
                                g.u0, g.v0, g.u1, g.v1, c.colour});
      pen += g.advance;
    }
    // Overwritten for each line, so the last one remains; for empty text it is the aligned
    // starting point.
    layout.end = {pen, baseline};
    baseline -= metrics.lineSkip;
  }
  return layout;
}

}  // namespace tiptoe
