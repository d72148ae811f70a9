// The settings panel's desktop choices reach the open window in its next frame.

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "desktop/window/desktop_app.h"
#include "desktop/window/desktop_session.h"
#include "platform/application/display_preferences.h"
#include "platform/frame/engine.h"
#include "platform/log/debug_log.h"
#include "platform/storage/prefs.h"

namespace tiptoe {
namespace {

TEST(DisplayPreferencesInTheWindow, AChangedFullscreenChoiceAppliesInTheNextFrame) {
  std::string why;
  if (!DesktopDisplayAvailable(&why)) GTEST_SKIP() << why;
  LogCapture log;
  Engine engine;
  DesktopOptions options;
  options.vsync = false;
  auto session = DesktopSession::Open(engine, options, &why);
  ASSERT_NE(session, nullptr) << why;
  ASSERT_TRUE(session->Frame(1.0 / 60));
  EXPECT_EQ(SDL_GetWindowFlags(session->window()) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
  DisplayPreferences chosen = DisplayPreferences::Read({});
  chosen.fullscreen = true;
  chosen.Write();
  ASSERT_TRUE(session->Frame(1.0 / 60));
  EXPECT_NE(SDL_GetWindowFlags(session->window()) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
  chosen.fullscreen = false;
  chosen.Write();
  ASSERT_TRUE(session->Frame(1.0 / 60));
  EXPECT_EQ(SDL_GetWindowFlags(session->window()) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
}

}  // namespace
}  // namespace tiptoe
