#pragma once
// The system clipboard, where a front end has one (the desktop window does; headless runs don't).

#include <string>

namespace tiptoe {

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  // Returns whether the text is now on the clipboard.
  virtual bool SetText(const std::string& text) = 0;
};

}  // namespace tiptoe
