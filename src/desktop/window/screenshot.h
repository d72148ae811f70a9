#pragma once
// Reading the drawn frame back and saving it as a PNG.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/log/result.h"
#include "platform/math/types.h"

namespace tiptoe {

struct Screenshot {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // top row first, 4 bytes a pixel

  // The pixel at x right, y up from the bottom-left corner (the game's screen space), 0…1;
  // transparent black outside the picture.
  Color At(int x, int y) const;
};

// The current framebuffer's colour (needs a current GL context); call before presenting.
Screenshot ReadFramebuffer(int width, int height);

// Writes the picture as PNG, making the folder if needed.
Status WritePng(const Screenshot& shot, const std::filesystem::path& file);

// dataDirectory/screenshots/tiptoe-N.png with the lowest N from 1 not taken yet.
std::filesystem::path NextScreenshotPath(const std::filesystem::path& dataDirectory);

}  // namespace tiptoe
