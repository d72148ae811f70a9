/*
 * Renders glyphs on first use into one shared coverage atlas and remembers where each lies by code
 * point and size. Open must succeed before glyphs are asked for. A lookup that misses goes through
 * Rasterise, which finds room with Place and, when the atlas is full, empties it with Restart. A
 * restart makes earlier cells stale, which generation_ signals, while the dirty rows show which
 * part of the atlas has changed.
 */
#include "desktop/render/font_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "platform/log/debug_log.h"

namespace tiptoe {
namespace {

// The size sits in the upper 32 bits and the code point in the lower, so no two pairs share a key.
std::uint64_t Key(char32_t codePoint, int pixelSize) { return (static_cast<std::uint64_t>(pixelSize) << 32) | codePoint; }

}  // namespace

FontCache::~FontCache() {
  // Fonts have to be closed while SDL_ttf is still running, hence before TTF_Quit.
  for (auto& [size, font] : fonts_) TTF_CloseFont(font);
  if (ttfStarted_) TTF_Quit();
}

Status FontCache::Open(const std::filesystem::path& fontFile) {
  if (!ttfStarted_) {
    if (TTF_Init() != 0) return Status::Fail(std::string("cannot start SDL_ttf: ") + TTF_GetError());
    ttfStarted_ = true;
  }
  file_ = fontFile;
  if (!std::filesystem::exists(fontFile))
    return Status::Fail("the UI font " + fontFile.string() +
                        " is missing (install fonts-dejavu-core, or point the font option at a .ttf file)");
  // Opening one size now reports an unreadable font file here instead of at the first glyph.
  if (!FontAt(16)) return Status::Fail("cannot open the UI font " + fontFile.string() + ": " + TTF_GetError());
  return {};
}

TTF_Font* FontCache::FontAt(int pixelSize) {
  pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
  if (auto it = fonts_.find(pixelSize); it != fonts_.end()) return it->second;
  TTF_Font* font = TTF_OpenFont(file_.string().c_str(), pixelSize);
  if (!font) return nullptr;
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  fonts_[pixelSize] = font;
  return font;
}

FontMetrics FontCache::Metrics(int pixelSize) {
  TTF_Font* font = FontAt(pixelSize);
  if (!font) return {};
  // SDL_ttf gives the descent as a negative number below the baseline; the sign is turned so that
  // -4 becomes 4.
  return {static_cast<float>(TTF_FontAscent(font)), static_cast<float>(-TTF_FontDescent(font)),
          static_cast<float>(TTF_FontLineSkip(font))};
}

GlyphCell FontCache::Glyph(char32_t codePoint, int pixelSize) {
  // Clamped before the key is built, so sizes beyond a limit share the cells of that limit.
  pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
  if (auto it = glyphs_.find(Key(codePoint, pixelSize)); it != glyphs_.end()) return it->second;
  TTF_Font* font = FontAt(pixelSize);
  if (!font) return {};
  // A character the font lacks is shown as a question mark. The first test ends the recursion when
  // the font has no question mark either.
  if (codePoint != U'?' && !TTF_GlyphIsProvided32(font, codePoint)) return Glyph(U'?', pixelSize);
  GlyphCell cell;
  // A failed glyph is not cached, so it is tried again on the next request.
  if (!Rasterise(codePoint, pixelSize, cell)) return cell;
  glyphs_[Key(codePoint, pixelSize)] = cell;
  return cell;
}

bool FontCache::Rasterise(char32_t codePoint, int pixelSize, GlyphCell& cell) {
  TTF_Font* font = FontAt(pixelSize);
  int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
  if (TTF_GlyphMetrics32(font, codePoint, &minX, &maxX, &minY, &maxY, &advance) != 0) return false;
  // Set before the early returns, so a space still moves the pen although it takes no room in the
  // atlas.
  cell.advance = static_cast<float>(advance);
  // Whitespace has nothing to draw.
  if (maxX <= minX || maxY <= minY) return true;
  SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, codePoint, SDL_Color{255, 255, 255, 255});
  if (!rendered) return false;
  // In this format alpha is the top byte of each pixel, which the shift by 24 below extracts; the
  // glyph is drawn in white, so alpha alone holds its shape.
  SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(rendered);
  if (!surface) return false;
  int x = 0, y = 0;
  if (!Place(surface->w, surface->h, x, y)) {
    Restart();
    // A second refusal, now from an empty atlas, means the glyph is too large to fit at all.
    if (!Place(surface->w, surface->h, x, y)) {
      SDL_FreeSurface(surface);
      return false;
    }
  }
  SDL_LockSurface(surface);
  for (int row = 0; row < surface->h; ++row) {
    // Rows are stepped by pitch, in bytes, because a surface may pad its rows beyond the width.
    const auto* pixels = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + row * surface->pitch);
    for (int col = 0; col < surface->w; ++col)
      atlas_[static_cast<std::size_t>((y + row) * kAtlasSize + x + col)] = static_cast<std::uint8_t>(pixels[col] >> 24);
  }
  SDL_UnlockSurface(surface);
  // A rendered glyph's surface starts at the ascent line and, for glyphs reaching left of the
  // pen, at their leftmost ink.
  cell.left = static_cast<float>(std::min(0, minX));
  cell.top = static_cast<float>(TTF_FontAscent(font));
  cell.width = surface->w;
  cell.height = surface->h;
  constexpr float kTexel = 1.0f / kAtlasSize;
  cell.u0 = static_cast<float>(x) * kTexel;
  cell.u1 = static_cast<float>(x + surface->w) * kTexel;
  cell.v0 = static_cast<float>(y) * kTexel;
  cell.v1 = static_cast<float>(y + surface->h) * kTexel;
  // A dirtyBottom_ of 0 means no rows are waiting. Otherwise the range grows to cover both: rows 1
  // to 21 and then 30 to 45 give 1 to 45.
  dirtyTop_ = dirtyBottom_ == 0 ? y : std::min(dirtyTop_, y);
  dirtyBottom_ = std::max(dirtyBottom_, y + surface->h);
  SDL_FreeSurface(surface);
  return true;
}

// Shelf packing with a texel of space around each glyph, so filtering never bleeds.
bool FontCache::Place(int width, int height, int& x, int& y) {
  if (width + 2 > kAtlasSize || height + 2 > kAtlasSize) return false;
  if (shelfX_ + width + 1 > kAtlasSize) {
    // The next shelf starts below the tallest glyph of this one: from row 1 with a height of 20,
    // it starts at 1 + 20 + 1 = 22.
    shelfY_ += shelfHeight_ + 1;
    shelfX_ = 1;
    shelfHeight_ = 0;
  }
  if (shelfY_ + height + 1 > kAtlasSize) return false;
  x = shelfX_;
  y = shelfY_;
  shelfX_ += width + 1;
  shelfHeight_ = std::max(shelfHeight_, height);
  return true;
}

void FontCache::Restart() {
  Debug::LogWarning("The UI glyph atlas is full; it starts over");
  glyphs_.clear();
  std::fill(atlas_.begin(), atlas_.end(), 0);
  shelfX_ = shelfY_ = 1;
  shelfHeight_ = 0;
  dirtyTop_ = 0;
  // The whole atlas was wiped, so every row counts as changed.
  dirtyBottom_ = kAtlasSize;
  ++generation_;
}

}  // namespace tiptoe
