#pragma once
// The UI's font: one TrueType file (DejaVu Sans by default) opened at each pixel size asked for,
// its glyphs rasterised by SDL_ttf on first use into one shared coverage atlas (one byte per
// texel) that the UI pass uploads as a texture. When the atlas fills up it starts over empty
// (generation() counts restarts), so a long session with many sizes keeps working.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/log/result.h"

struct _TTF_Font;

namespace tiptoe {

inline const std::filesystem::path kDefaultFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct GlyphCell {
  float advance = 0;         // pixels the pen moves on
  float left = 0;            // the cell's left edge from the pen
  float top = 0;             // the cell's top edge above the baseline
  int width = 0, height = 0;  // the cell in pixels
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // atlas coordinates, v0 at the cell's top row
};

struct FontMetrics {
  float ascent = 0;    // above the baseline
  float descent = 0;   // below it, positive
  float lineSkip = 0;  // baseline to baseline
};

class FontCache {
 public:
  static constexpr int kAtlasSize = 1024;
  static constexpr int kMinPixelSize = 4, kMaxPixelSize = 256;

  FontCache() = default;
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  // Checks that the font opens; fails with a line saying which file and why.
  Status Open(const std::filesystem::path& fontFile);

  // Sizes are clamped to kMinPixelSize…kMaxPixelSize. Code points the font lacks draw as '?'.
  FontMetrics Metrics(int pixelSize);
  GlyphCell Glyph(char32_t codePoint, int pixelSize);

  const std::vector<std::uint8_t>& atlas() const { return atlas_; }
  // Rows touched since the last MarkUploaded ([dirtyTop, dirtyBottom)); empty when clean.
  int dirtyTop() const { return dirtyTop_; }
  int dirtyBottom() const { return dirtyBottom_; }
  void MarkUploaded() { dirtyTop_ = dirtyBottom_ = 0; }
  int generation() const { return generation_; }

 private:
  _TTF_Font* FontAt(int pixelSize);
  bool Rasterise(char32_t codePoint, int pixelSize, GlyphCell& cell);
  bool Place(int width, int height, int& x, int& y);
  void Restart();

  std::filesystem::path file_;
  std::map<int, _TTF_Font*> fonts_;
  std::unordered_map<std::uint64_t, GlyphCell> glyphs_;
  std::vector<std::uint8_t> atlas_ = std::vector<std::uint8_t>(kAtlasSize * kAtlasSize, 0);
  int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;
  int dirtyTop_ = 0, dirtyBottom_ = 0;
  int generation_ = 0;
  bool ttfStarted_ = false;
};

}  // namespace tiptoe
