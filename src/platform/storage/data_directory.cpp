/*
 * Chooses the directory for saved data from environment variables, trying the candidates in order;
 * the overload without arguments supplies a getenv reader to the one that decides.
 */
#include "platform/storage/data_directory.h"

#include <cstdlib>

namespace tiptoe {

std::filesystem::path DefaultDataDirectory() {
  return DefaultDataDirectory([](const std::string& name) -> std::optional<std::string> {
    const char* value = std::getenv(name.c_str());
    if (value == nullptr) return std::nullopt;
    return std::string(value);
  });
}

std::filesystem::path DefaultDataDirectory(const EnvironmentVariableReader& readVariable) {
  std::optional<std::string> xdgDataHome = readVariable("XDG_DATA_HOME");
  // An empty value makes an empty path, which is not absolute, so this test covers both.
  if (xdgDataHome && std::filesystem::path(*xdgDataHome).is_absolute()) {
    return std::filesystem::path(*xdgDataHome) / "tiptoe";
  }
  std::optional<std::string> home = readVariable("HOME");
  if (home && !home->empty()) return std::filesystem::path(*home) / ".local" / "share" / "tiptoe";
  return std::filesystem::path("./tiptoe-data");
}

}  // namespace tiptoe
