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
  if (Status display = DesktopDisplayAvailable(); !display) GTEST_SKIP() << display.error();
  LogCapture log;
  Engine engine;
  DesktopOptions options;
  options.vsync = false;
  auto opened = DesktopSession::Open(engine, options);
  ASSERT_TRUE(opened) << opened.error();
  // `opened` keeps ownership and, declared after `engine`, closes the window before the engine
  // goes.
  DesktopSession* session = opened->get();
  ASSERT_TRUE(session->Frame(1.0 / 60));
  // SDL's desktop flag includes the plain fullscreen bit, so zero here rules out both kinds of
  // fullscreen.
  EXPECT_EQ(SDL_GetWindowFlags(session->window()) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
  DisplayPreferences chosen = DisplayPreferences::Read({});
  chosen.fullscreen = true;
  // The session is not told of the change: the written preferences are the only link, and a single
  // frame must pick them up.
  chosen.Write();
  ASSERT_TRUE(session->Frame(1.0 / 60));
  EXPECT_NE(SDL_GetWindowFlags(session->window()) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
  // Going back as well shows that the window follows each later change, not just the first one.
  chosen.fullscreen = false;
  chosen.Write();
  ASSERT_TRUE(session->Frame(1.0 / 60));
  EXPECT_EQ(SDL_GetWindowFlags(session->window()) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
}

}  // namespace
}  // namespace tiptoe
