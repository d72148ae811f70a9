/*
 * Reads the process environment and turns setting keys into the names of the variables that
 * override them.
 */
#include "platform/settings/settings_environment.h"

#include <cstdlib>

namespace tiptoe {

EnvironmentLookup ProcessEnvironment() {
  return [](const std::string& name) -> std::optional<std::string> {
    const char* value = std::getenv(name.c_str());
    if (value == nullptr) return std::nullopt;
    // Copied, because a later change to the environment may invalidate getenv's pointer.
    return std::string(value);
  };
}

std::string EnvironmentVariableFor(std::string_view key) {
  std::string name = "TIPTOE_";
  for (char c : key) {
    if (c == '.') name += "__";
    else if (c >= 'a' && c <= 'z') name += static_cast<char>(c - 'a' + 'A');
    else name += c;
  }
  return name;
}

}  // namespace tiptoe
