/*
 * Checks how Application opens links and ends the game loop. The OpenUrl suite installs an opener
 * that only records, then runs a table of links and compares the return value, the recorded list
 * and the logged errors. The other tests cover the opener used when none is set, and a component
 * that quits in the middle of a run.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/application/application.h"
#include "platform/application/url_opener.h"
#include "platform/frame/engine.h"
#include "platform/log/debug_log.h"
#include "platform/objects/game_object.h"

namespace tiptoe {
namespace {

// Application takes ownership of the opener, so the links go into a list that the fixture holds
// and can still read.
class RecordingOpener : public UrlOpener {
 public:
  explicit RecordingOpener(std::vector<std::string>& opened) : opened_(opened) {}
  bool Open(const std::string& url) override {
    opened_.push_back(url);
    return true;
  }

 private:
  std::vector<std::string>& opened_;
};

class OpenUrl : public ::testing::TestWithParam<std::pair<const char*, bool>> {
 protected:
  OpenUrl() { Application::SetUrlOpener(std::make_unique<RecordingOpener>(opened)); }
  // This body runs before the members are destroyed, so the opener is replaced while the list it
  // refers to still exists.
  ~OpenUrl() override { Application::SetUrlOpener(nullptr); }
  std::vector<std::string> opened;
};

TEST_P(OpenUrl, HandsOnOnlyHttpAndHttpsLinks) {
  const auto [url, allowed] = GetParam();
  LogCapture capture;
  EXPECT_EQ(Application::OpenURL(url), allowed);
  EXPECT_EQ(opened.size(), allowed ? 1u : 0u);
  EXPECT_EQ(capture.CountContaining(LogLevel::Error, "only http and https links"), allowed ? 0 : 1);
}

// The refused rows show the rules: the scheme must match as a whole but in either case, a host
// must follow it, and spaces or line breaks are not accepted anywhere.
INSTANTIATE_TEST_SUITE_P(
    Application, OpenUrl,
    ::testing::Values(std::pair{"https://example.org/privacy", true}, std::pair{"http://example.org", true},
                      std::pair{"HTTPS://Example.org/A?b=c", true}, std::pair{"file:///etc/passwd", false},
                      std::pair{"javascript:alert(1)", false}, std::pair{"ftp://example.org/file", false},
                      std::pair{"example.org", false}, std::pair{"", false}, std::pair{"https://", false},
                      std::pair{"https:///etc/passwd", false}, std::pair{"httpsx://example.org", false},
                      std::pair{" https://example.org", false}, std::pair{"https://example.org/\n--x", false},
                      std::pair{"https://exa mple.org", false}));

TEST(Application, TheHeadlessOpenerOnlyLogsTheLink) {
  Application::SetUrlOpener(nullptr);
  LogCapture capture;
  EXPECT_TRUE(Application::OpenURL("https://example.org/store"));
  EXPECT_TRUE(capture.Has(LogLevel::Info, "Opening URL: https://example.org/store"));
}

class Quitter : public Component {
 public:
  int updates = 0;
  void Update() override {
    if (++updates == 3) Application::Quit();
  }
};

TEST(Application, QuitEndsTheLoopOnceTheFrameIsDone) {
  Engine engine;
  auto* quitter = GameObject::Create("Quitter")->AddComponent<Quitter>();
  EXPECT_FALSE(Application::isQuitting());
  // Ten frames are asked for, but Quit comes in the third. That frame is still counted, and the
  // other seven never run.
  engine.RunFrames(10);
  EXPECT_EQ(quitter->updates, 3);
  EXPECT_EQ(engine.time().frameCount, 3u);
  EXPECT_TRUE(Application::isQuitting());
}

}  // namespace
}  // namespace tiptoe
