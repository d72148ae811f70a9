#pragma once
// Opens links in the desktop's browser through xdg-open, started directly (no shell sees the
// URL) and reaped in the background so no zombie is left.

#include "platform/application/url_opener.h"

namespace tiptoe {

class XdgUrlOpener : public UrlOpener {
 public:
  // False (and an error line) when xdg-open could not be started.
  bool Open(const std::string& url) override;
};

}  // namespace tiptoe
