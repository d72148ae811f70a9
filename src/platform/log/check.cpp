/*
 * Logs the broken condition with its source place before aborting, since nothing after the abort
 * could report it.
 */
#include "platform/log/check.h"

#include <cstdlib>
#include <string>

namespace tiptoe::detail {

void VerifyFailed(std::string_view condition, std::string_view message, const char* file, int line) {
  Debug::LogError(std::string(file) + ":" + std::to_string(line) + ": broken invariant (" + std::string(condition) +
                  "): " + std::string(message));
  std::abort();
}

}  // namespace tiptoe::detail
