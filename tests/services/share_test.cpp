/*
 * Checks where Share sends its text: through the Java bridge, to the clipboard with a toast, or
 * nowhere but a log line. RecordingBridge numbers the objects it hands out and writes its calls as
 * text, and ShareSequence builds the same lines for an expected share, so a comparison covers the
 * order, the arguments and the object each call was made on. The bridge or clipboard must be
 * installed before ShareSimpleText is called, and a bridge's flags set in between.
 */
#include "services/share.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/frame/engine.h"
#include "platform/log/debug_log.h"
#include "platform/objects/game_object.h"
#include "platform/services/services.h"
#include "platform/ui/text.h"
#include "services/toast.h"

namespace tiptoe {
namespace {

using Calls = std::vector<std::string>;

// Records every bridge call as one line and answers like the Android runtime would.
class RecordingBridge : public JavaBridge {
 public:
  bool hasActivity = true;
  bool throwOnPutExtra = false;
  Calls calls;

  JavaRef FindClass(const std::string& name) override {
    calls.push_back("FindClass " + name);
    return Next();
  }
  JavaRef NewObject(JavaRef cls, const std::vector<JavaValue>& args) override {
    calls.push_back("NewObject " + Text(cls) + " " + List(args));
    return Next();
  }
  JavaValue GetStatic(JavaRef cls, const std::string& field) override {
    calls.push_back("GetStatic " + Text(cls) + " " + field);
    if (field == "ACTION_SEND") return std::string("android.intent.action.SEND");
    if (field == "EXTRA_TEXT") return std::string("android.intent.extra.TEXT");
    // Without an activity this falls through to the empty value below, and no id is used up.
    if (field == "currentActivity" && hasActivity) return Next();
    return {};
  }
  JavaValue Call(JavaRef object, const std::string& method, const std::vector<JavaValue>& args) override {
    calls.push_back("Call " + Text(object) + " " + method + " " + List(args));
    // The call is already in the list when this throws, so a failing putExtra still shows as the
    // last line.
    if (method == "putExtra" && throwOnPutExtra) throw std::runtime_error("java.lang.NullPointerException");
    // Hands back the object it was called on instead of a new one, so calls such as setAction do
    // not advance the ids.
    return object;
  }
  JavaValue CallStatic(JavaRef cls, const std::string& method, const std::vector<JavaValue>& args) override {
    calls.push_back("CallStatic " + Text(cls) + " " + method + " " + List(args));
    return Next();
  }

 private:
  // Ids start at 1 and run through classes, objects, the activity and the chooser alike, in the
  // order they are handed out.
  JavaRef Next() { return JavaRef{++lastId_}; }
  static std::string Text(const JavaValue& value) {
    if (const auto* ref = std::get_if<JavaRef>(&value)) return "#" + std::to_string(ref->id);
    // The quotes keep a text apart from a reference and make an empty text visible as "".
    if (const auto* text = std::get_if<std::string>(&value)) return "\"" + *text + "\"";
    return "null";
  }
  static std::string List(const std::vector<JavaValue>& args) {
    std::string out = "(";
    // A reference with id 2 and a text give (#2, "Share Via"); no arguments give ().
    for (std::size_t i = 0; i < args.size(); ++i) out += (i ? ", " : "") + Text(args[i]);
    return out + ")";
  }
  int lastId_ = 0;
};

class RecordingClipboard : public Clipboard {
 public:
  bool SetText(const std::string& text) override {
    texts.push_back(text);
    return true;
  }
  std::vector<std::string> texts;
};

// The sequence one share makes when the first id it hands out is `first`.
Calls ShareSequence(int first, const std::string& body) {
  // One share uses five ids. With first = 1 they are #1 the Intent class, #2 the intent, #3 the
  // player class, #4 the activity and #5 the chooser.
  auto id = [first](int n) { return std::string("#") += std::to_string(first + n); };
  return {"FindClass android.content.Intent",
          "NewObject " + id(0) + " ()",
          "GetStatic " + id(0) + " ACTION_SEND",
          "Call " + id(1) + " setAction (\"android.intent.action.SEND\")",
          "Call " + id(1) + " setType (\"text/plain\")",
          "GetStatic " + id(0) + " EXTRA_TEXT",
          "Call " + id(1) + " putExtra (\"android.intent.extra.TEXT\", \"" + body + "\")",
          "FindClass org.tiptoe.runtime.TiptoePlayer",
          "GetStatic " + id(2) + " currentActivity",
          "CallStatic " + id(0) + " createChooser (" + id(1) + ", \"Share Via\")",
          "Call " + id(3) + " startActivity (" + id(4) + ")"};
}

class ShareTest : public ::testing::Test {
 protected:
  Share* MakeShare(std::string body) {
    auto* share = GameObject::Create("ShareButton")->AddComponent<Share>();
    share->_body = std::move(body);
    return share;
  }
  // The reference is taken before the move, which leaves the local pointer empty. Services owns
  // the bridge from then on, so finish with one bridge before installing the next.
  RecordingBridge& InstallBridge() {
    auto bridge = std::make_unique<RecordingBridge>();
    RecordingBridge& ref = *bridge;
    Services::InstallBridge(std::move(bridge));
    return ref;
  }

  // Members are destroyed in reverse order, so the log capture and the engine go before the
  // services.
  ScopedServices services;
  Engine engine;
  LogCapture log;
};

TEST_F(ShareTest, OnAndroidASharePassesTheTextThroughTheBridgeCallByCall) {
  for (const std::string body : {"Sneak with me in Tiptoe!", ""}) {
    SCOPED_TRACE(body.empty() ? "an empty text" : body);
    // A new bridge in each round starts its ids at 1 again, which is why both rounds expect
    // ShareSequence(1, body).
    RecordingBridge& bridge = InstallBridge();
    MakeShare(body)->ShareSimpleText();
    EXPECT_EQ(bridge.calls, ShareSequence(1, body));
  }
}

TEST_F(ShareTest, EachPressOpensANewChooser) {
  RecordingBridge& bridge = InstallBridge();
  Share* share = MakeShare("again");
  share->ShareSimpleText();
  share->ShareSimpleText();
  Calls twice = ShareSequence(1, "again");
  // The first press used ids 1 to 5, so the second starts at 6; it looks up both classes again.
  for (const std::string& call : ShareSequence(6, "again")) twice.push_back(call);
  EXPECT_EQ(bridge.calls, twice);
}

TEST_F(ShareTest, WithoutAnActivityOrWithAFailingBridgeNothingIsSharedAndTheGameGoesOn) {
  RecordingBridge& noActivity = InstallBridge();
  noActivity.hasActivity = false;
  MakeShare("text")->ShareSimpleText();
  Calls upToActivity = ShareSequence(1, "text");
  // Nine lines end with the GetStatic of currentActivity, leaving out createChooser and
  // startActivity.
  upToActivity.resize(9);
  EXPECT_EQ(noActivity.calls, upToActivity) << "no chooser is made and nothing is started";
  EXPECT_EQ(log.CountContaining(LogLevel::Warning, "no current activity"), 1);

  RecordingBridge& throwing = InstallBridge();
  throwing.throwOnPutExtra = true;
  MakeShare("text")->ShareSimpleText();
  // putExtra is the seventh line of the sequence, so nothing was called on the bridge after it
  // threw.
  EXPECT_EQ(throwing.calls.size(), 7u);
  EXPECT_EQ(log.CountContaining(LogLevel::Warning, "NullPointerException"), 1);
}

TEST_F(ShareTest, OnTheDesktopTheTextGoesToTheClipboardWithAShortToast) {
  auto clipboard = std::make_unique<RecordingClipboard>();
  RecordingClipboard& copied = *clipboard;
  Services::InstallClipboard(std::move(clipboard));
  MakeShare("Sneak with me in Tiptoe!")->ShareSimpleText();
  EXPECT_EQ(copied.texts, std::vector<std::string>{"Sneak with me in Tiptoe!"});
  // The toast is looked up after one frame has run.
  engine.Step(1.0 / 60);
  GameObject* toast = GameObject::Find("Toast/Box/Text");
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(toast->GetComponent<Text>()->text, "Copied to the clipboard");
  EXPECT_EQ(log.Count(LogLevel::Info, "Copied to the clipboard"), 1);
  // The extra tenth of a second carries the clock past the end of the toast's time.
  engine.RunFor(Toast::kSeconds + 0.1);
  EXPECT_EQ(GameObject::Find("Toast"), nullptr);
}

TEST_F(ShareTest, WithNeitherBridgeNorClipboardOneLineSaysNothingWasShared) {
  MakeShare("text")->ShareSimpleText();
  // Counting all lines as well as the expected one rules out a further warning beside it.
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Count(LogLevel::Info, "Sharing is not available here; nothing was shared"), 1);
}

}  // namespace
}  // namespace tiptoe
