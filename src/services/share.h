#pragma once
// The share button: on Android it opens the system's share sheet with `_body` through the Java
// bridge; on the desktop the text goes to the clipboard (with a short toast); elsewhere one info
// line says it was not shared. Nothing comes back from the share sheet.

#include <string>

#include "platform/objects/component.h"

namespace tiptoe {

class Share : public Component {
 public:
  static constexpr const char* kTypeName = "Share";
  static void Describe(TypeBuilder<Share>& type);

  // The Java class whose static "currentActivity" is the game's activity.
  static constexpr const char* kPlayerActivityClass = "org.tiptoe.runtime.TiptoePlayer";

  std::string _body;

  void ShareSimpleText();

 private:
  void ShareThroughBridge();
  void ShareThroughClipboard();
};

}  // namespace tiptoe
