#pragma once
// The desktop window's clipboard, for sharing where there is no share sheet.

#include "platform/services/clipboard.h"

namespace tiptoe {

class SdlClipboard : public Clipboard {
 public:
  bool SetText(const std::string& text) override;
};

}  // namespace tiptoe
