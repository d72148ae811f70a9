/*
 * Shares the text by the first route present: the Java bridge, then the clipboard, otherwise a log
 * line alone. The order matters where both exist, as the bridge wins. A route that fails logs a
 * warning and doesn't fall back to the next one.
 */
#include "services/share.h"

#include <exception>

#include "platform/log/debug_log.h"
#include "platform/services/services.h"
#include "services/toast.h"

namespace tiptoe {
namespace {

constexpr const char* kIntentClass = "android.content.Intent";

}  // namespace

void Share::Describe(TypeBuilder<Share>& type) {
  type.Field("_body", &Share::_body);
  type.Operation("ShareSimpleText", &Share::ShareSimpleText);
}

void Share::ShareSimpleText() {
  if (Services::Bridge()) ShareThroughBridge();
  else if (Services::SystemClipboard()) ShareThroughClipboard();
  else Debug::Log("Sharing is not available here; nothing was shared");
}

// Needs a bridge to be installed; ShareSimpleText checks that before calling. Exceptions from the
// Java calls stop here as a warning.
void Share::ShareThroughBridge() {
  JavaBridge& bridge = *Services::Bridge();
  try {
    const JavaRef intentClass = bridge.FindClass(kIntentClass);
    if (!intentClass) {
      Debug::LogWarning("Sharing failed: the Java runtime has no class android.content.Intent");
      return;
    }
    const JavaRef intent = bridge.NewObject(intentClass, {});
    bridge.Call(intent, "setAction", {bridge.GetStatic(intentClass, "ACTION_SEND")});
    bridge.Call(intent, "setType", {std::string("text/plain")});
    bridge.Call(intent, "putExtra", {bridge.GetStatic(intentClass, "EXTRA_TEXT"), _body});
    const JavaRef playerClass = bridge.FindClass(kPlayerActivityClass);
    // A missing player class leaves an empty value, so the test below handles it together with a
    // value that isn't an object and a null activity.
    const JavaValue activity = playerClass ? bridge.GetStatic(playerClass, "currentActivity") : JavaValue{};
    const JavaRef* activityRef = std::get_if<JavaRef>(&activity);
    if (!activityRef || !*activityRef) {
      Debug::LogWarning("Sharing failed: the game has no current activity to open the share sheet from");
      return;
    }
    // The chooser wraps the finished intent, so action, type and text are set before this call.
    const JavaValue chooser = bridge.CallStatic(intentClass, "createChooser", {intent, std::string("Share Via")});
    bridge.Call(*activityRef, "startActivity", {chooser});
  } catch (const std::exception& e) {
    Debug::LogWarning(std::string("Sharing failed: ") + e.what());
  }
}

void Share::ShareThroughClipboard() {
  if (Services::SystemClipboard()->SetText(_body)) Toast::Show("Copied to the clipboard");
  else Debug::LogWarning("Sharing failed: the text could not be put on the clipboard");
}

}  // namespace tiptoe
