#pragma once
// What the fuzz targets share: a quiet log, a scratch directory for readers that take a file, and
// inputs split into named sections.

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/log/debug_log.h"

namespace tiptoe::fuzz {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Silences the log for the whole run and drops what it kept, so memory stays bounded. Returns
// the capture, which then holds what this input logs.
inline LogCapture& QuietLog() {
  static LogCapture* quiet = new LogCapture();
  quiet->Clear();
  return *quiet;
}

// A directory of this process's own, emptied on every call; removed when the process ends.
inline const std::filesystem::path& FreshDirectory() {
  static const std::filesystem::path root = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "tiptoe-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    static std::filesystem::path kept = pattern;
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(kept, ignored);
    });
    return kept;
  }();
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(root, ignored))
    std::filesystem::remove_all(entry.path(), ignored);
  return root;
}

inline void WriteFile(const std::filesystem::path& file, std::string_view contents) {
  std::ofstream out(file, std::ios::binary);
  out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
  if (!out) std::abort();  // the harness itself failed, not the reader
}

// "first part\n=== NAME\nsecond part…": the text before the first marker, then each NAME with
// the text up to the next marker.
struct Sections {
  std::string head;
  std::vector<std::pair<std::string, std::string>> named;
};

inline Sections Split(std::string_view data) {
  Sections sections;
  constexpr std::string_view kMarker = "\n=== ";
  std::size_t end = data.find(kMarker);
  sections.head = std::string(data.substr(0, end));
  while (end != std::string_view::npos) {
    const std::size_t nameStart = end + kMarker.size();
    const std::size_t nameEnd = data.find('\n', nameStart);
    if (nameEnd == std::string_view::npos) break;
    end = data.find(kMarker, nameEnd);
    const std::string_view text =
        data.substr(nameEnd + 1, end == std::string_view::npos ? end : end - nameEnd - 1);
    sections.named.emplace_back(std::string(data.substr(nameStart, nameEnd - nameStart)), std::string(text));
  }
  return sections;
}

}  // namespace tiptoe::fuzz
