#pragma once
// One open desktop window around a running engine: SDL's window and GL context, the renderer,
// the font, input and audio. RunDesktop drives it; tests and benchmarks drive it frame by frame.
//
// A frame: SDL's queued events go to the input router (and to the window's own keys: F1 help,
// F12 screenshot), the screen size goes to Screen, the engine steps, the render snapshot is
// drawn, and the picture is presented.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "desktop/input/input_router.h"
#include "desktop/render/font_cache.h"
#include "desktop/render/frame_renderer.h"
#include "desktop/window/desktop_app.h"
#include "desktop/window/screenshot.h"
#include "platform/application/display_preferences.h"
#include "platform/log/result.h"

struct SDL_Window;
union SDL_Event;

namespace tiptoe {

class Engine;

class DesktopSession {
 public:
  // Fails with the reason when the window, GL 3.3, the shaders or the font fail.
  static Result<std::unique_ptr<DesktopSession>> Open(Engine& engine, const DesktopOptions& options);
  ~DesktopSession();
  DesktopSession(const DesktopSession&) = delete;
  DesktopSession& operator=(const DesktopSession&) = delete;

  // One frame of `seconds`. False, without drawing, once the window was closed or the game quit.
  bool Frame(double seconds);

  // Keeps the next frame's picture (read back before it is presented) for TakeCapture.
  void CaptureNextFrame() { captureNext_ = true; }
  std::optional<Screenshot> TakeCapture();

  // The refresh rate of the display the window is on, in Hz; 0 when the display does not say.
  int DisplayRefreshRate() const;

  int drawableWidth() const { return drawableWidth_; }
  int drawableHeight() const { return drawableHeight_; }
  bool helpShown() const { return helpShown_; }
  // The texts the front end drew over the game in the last frame (help, notices, badges).
  const std::vector<std::string>& overlayTexts() const { return overlayTexts_; }
  const FrameStats& lastFrame() const { return stats_; }
  InputRouter& input() { return input_; }
  SDL_Window* window() const { return window_; }

 private:
  DesktopSession(Engine& engine, const DesktopOptions& options);
  Status Start();
  void HandleEvent(const SDL_Event& event);
  void UpdateSizes();
  // Applies what the settings panel changed in the preferences since the last look.
  void ApplyDisplayPreferences();
  void SetSwapInterval(bool vsync);
  void Draw();
  void SaveScreenshot();
  std::optional<CaretRequest> Caret() const;

  Engine& engine_;
  DesktopOptions options_;
  DisplayPreferences displayPrefs_;  // as last seen in the preferences
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool sdlStarted_ = false;
  bool quit_ = false;
  int windowWidth_ = 1, windowHeight_ = 1, drawableWidth_ = 1, drawableHeight_ = 1;
  FontCache fonts_;
  std::unique_ptr<FrameRenderer> renderer_;
  InputRouter input_;
  FrameStats stats_;
  bool helpShown_ = false;
  std::vector<std::string> overlayTexts_;
  bool screenshotAsked_ = false;
  std::string notice_;
  double noticeSeconds_ = 0;
  bool captureNext_ = false;
  std::optional<Screenshot> capture_;
};

}  // namespace tiptoe
