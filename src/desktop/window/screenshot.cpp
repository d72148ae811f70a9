/*
 * Reads the drawn frame back from GL and writes it out as a PNG. ReadFramebuffer turns GL's
 * bottom-up rows into the top-down order that Screenshot keeps and WritePng expects, while At
 * turns the row back for callers counting from the bottom. NextScreenshotPath only picks a name;
 * WritePng makes the folder.
 */
#include "desktop/window/screenshot.h"

#include <epoxy/gl.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstring>
#include <system_error>

namespace tiptoe {

Color Screenshot::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
  // In a picture 720 high, y 0 is stored row 719 and y 719 is row 0.
  const std::size_t row = static_cast<std::size_t>(height - 1 - y);
  const std::uint8_t* p = &rgba[(row * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

Screenshot ReadFramebuffer(int width, int height) {
  Screenshot shot{std::max(width, 0), std::max(height, 0), {}};
  const std::size_t rowBytes = static_cast<std::size_t>(shot.width) * 4;
  std::vector<std::uint8_t> bottomUp(rowBytes * static_cast<std::size_t>(shot.height));
  // Rows must arrive without padding, since the copy below steps by exactly rowBytes.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, shot.width, shot.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  // GL counts rows from the bottom, image files from the top.
  shot.rgba.resize(bottomUp.size());
  for (int y = 0; y < shot.height; ++y)
    std::memcpy(&shot.rgba[static_cast<std::size_t>(y) * rowBytes],
                &bottomUp[static_cast<std::size_t>(shot.height - 1 - y) * rowBytes], rowBytes);
  // The window has no use for alpha; keep the file opaque whatever blending left there.
  for (std::size_t i = 3; i < shot.rgba.size(); i += 4) shot.rgba[i] = 255;
  return shot;
}

Status WritePng(const Screenshot& shot, const std::filesystem::path& file) {
  if (shot.width <= 0 || shot.height <= 0) return Status::Fail("nothing to save: the picture is empty");
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  // The error code is tested because create_directories also returns false when the folder already
  // exists.
  if (ec) return Status::Fail("cannot make " + file.parent_path().string() + ": " + ec.message());
  if (!stbi_write_png(file.string().c_str(), shot.width, shot.height, 4, shot.rgba.data(), shot.width * 4))
    return Status::Fail("cannot write " + file.string());
  return {};
}

std::filesystem::path NextScreenshotPath(const std::filesystem::path& dataDirectory) {
  const std::filesystem::path folder = dataDirectory / "screenshots";
  // Gaps are filled: with numbers 1 and 3 present, the result is number 2.
  for (int n = 1;; ++n) {
    std::filesystem::path candidate = folder / ("tiptoe-" + std::to_string(n) + ".png");
    if (!std::filesystem::exists(candidate)) return candidate;
  }
}

}  // namespace tiptoe
