/*
 * Decides which links may be opened and provides the opener that merely logs them. The check looks
 * at the text alone and resolves nothing.
 */
#include "platform/application/url_opener.h"

#include <algorithm>
#include <cctype>

#include "platform/log/debug_log.h"

namespace tiptoe {
namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  // Only text is lowercased, so prefix must be given in lower case.
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(),
                    [](char p, char t) { return std::tolower(static_cast<unsigned char>(t)) == p; });
}

}  // namespace

bool LoggingUrlOpener::Open(const std::string& url) {
  Debug::Log("Opening URL: " + url);
  return true;
}

bool IsOpenableUrl(std::string_view url) {
  std::size_t rest = 0;
  if (StartsWithNoCase(url, "https://")) rest = 8;
  else if (StartsWithNoCase(url, "http://")) rest = 7;
  else return false;
  // The size test comes first, so url[rest] is never read past the end.
  if (url.size() == rest || url[rest] == '/') return false;  // no host
  return std::none_of(url.begin(), url.end(), [](char c) {
    // As signed chars, bytes above 0x7F would be negative and count as control characters.
    const auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7F;
  });
}

}  // namespace tiptoe
