#pragma once
// Who opens web links for the game (the privacy policy, the store page). Chosen once at start-up:
// headless runs and tests log the request; the desktop front end installs XdgUrlOpener.
// Openers are only ever handed URLs that passed IsOpenableUrl.

#include <string>
#include <string_view>

namespace tiptoe {

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // True when the request was handed on (not whether a browser showed it).
  virtual bool Open(const std::string& url) = 0;
};

// Logs "Opening URL: <url>" and does nothing else.
class LoggingUrlOpener : public UrlOpener {
 public:
  bool Open(const std::string& url) override;
};

// Only http:// and https:// links (any letter case) with something after the "//", and without
// spaces or control characters; everything else (file:, javascript:, ftp:, bare words) is
// refused, so a link from content can never run or read anything local.
bool IsOpenableUrl(std::string_view url);

}  // namespace tiptoe
