// Fuzzes the preferences store's file. Loading must never crash; a file it refuses is moved aside,
// never left to be overwritten; a file it accepts saves again to a file that loads to the same
// values (the second save is byte for byte the first).
//
// Input: the store's file as it is on disk:
//   {"playerName": "Sam", "volume": 8}

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "fuzz/fuzz_support.h"
#include "platform/storage/key_value_store.h"

using namespace tiptoe;

namespace {

std::string Contents(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog();
  const std::filesystem::path dir = fuzz::FreshDirectory();
  const std::filesystem::path file = dir / "prefs.json";
  fuzz::WriteFile(file, fuzz::Text(data, size));

  KeyValueStore store(file);
  if (!store.Load()) {
    if (std::filesystem::exists(file)) std::abort();  // an unusable file is set aside
    return 0;
  }
  const std::filesystem::path copy = dir / "copy.json";
  if (!store.Flush()) std::abort();
  std::filesystem::rename(file, copy);
  KeyValueStore again(copy);
  if (!again.Load()) std::abort();
  const std::string first = Contents(copy);
  if (!again.Flush() || Contents(copy) != first) std::abort();
  return 0;
}
