/*
 * Runs the engine in a desktop window and returns a process exit code. RunDesktop opens a
 * DesktopSession, hands it to RunForScreenshot or RunInteractive, then saves the prefs and gives
 * back the mixer it borrowed. Both loops advance the game through session.Frame, whose false
 * result ends the run: an error when a screenshot is still due, a normal exit otherwise.
 * ParseWindowSize and DesktopDisplayAvailable work without an engine.
 */
#include "desktop/window/desktop_app.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>

#include "desktop/audio/desktop_audio.h"
#include "desktop/quiet_stderr.h"
#include "desktop/window/desktop_session.h"
#include "desktop/window/frame_limiter.h"
#include "desktop/window/video_driver.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/headless_mixer.h"
#include "platform/frame/engine.h"
#include "platform/log/debug_log.h"
#include "platform/storage/prefs.h"

namespace tiptoe {
namespace {

constexpr double kFixedFrame = 1.0 / 60.0;  // screenshots and recorded runs

// The whole text has to be a number from 64 to 16384; comparing `end` with the end of the text
// refuses leftovers, as in "800px".
bool ReadSide(std::string_view text, int& value) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() && value >= 64 && value <= 16384;
}

// Draws the set number of frames, keeps the last, saves it.
int RunForScreenshot(DesktopSession& session, const DesktopOptions& options) {
  const int frames = std::max(options.screenshotFrames, 1);
  for (int i = 0; i < frames; ++i) {
    // The capture is requested before the frame it should hold, hence just ahead of the last one.
    if (i == frames - 1) session.CaptureNextFrame();
    if (!session.Frame(kFixedFrame)) {
      Debug::LogError("The game ended after " + std::to_string(i) + " of " + std::to_string(frames) +
                      " frames; no screenshot taken");
      return 1;
    }
  }
  const std::optional<Screenshot> shot = session.TakeCapture();
  if (!shot) {
    Debug::LogError("Screenshot not saved: ");
    return 1;
  }
  if (Status saved = WritePng(*shot, options.screenshotFile); !saved) {
    Debug::LogError("Screenshot not saved: " + saved.error());
    return 1;
  }
  Debug::Log("Screenshot of frame " + std::to_string(frames) + " saved to " + options.screenshotFile.string());
  return 0;
}

int RunInteractive(DesktopSession& session, const DesktopOptions& options) {
  // A negative maxFps means no choice was made, so the display's refresh rate sets the limit.
  double fps = options.maxFps >= 0 ? options.maxFps : DefaultFrameLimit(session.DisplayRefreshRate());
  // A recorded run keeps the replay's clock: whatever the frames take, each is one fixed step.
  const bool fixedSteps = options.inputTap != nullptr;
  // Holds a recorded run to 60 frames a second at most, so its fixed steps do not outrun real
  // time: 144 and 0 become 60, while 30 stays 30.
  if (fixedSteps) fps = fps > 0 ? std::min(fps, 1 / kFixedFrame) : 1 / kFixedFrame;
  FrameLimiter limiter(fps);
  const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  // A frame count of zero or less runs until the game ends.
  for (int frame = 0; options.frames <= 0 || frame < options.frames; ++frame) {
    const Uint64 now = SDL_GetPerformanceCounter();
    // The engine clamps long stalls.
    const double seconds = fixedSteps ? kFixedFrame : static_cast<double>(now - last) / ticksPerSecond;
    last = now;
    if (!session.Frame(seconds)) return 0;
    limiter.Wait();
  }
  return 0;
}

}  // namespace

// Splits at the first x: "1280x720" gives 1280 and 720, while "1280x720x2" fails because "720x2"
// is not a whole number.
std::optional<std::pair<int, int>> ParseWindowSize(std::string_view text) {
  const std::size_t x = text.find_first_of("xX");
  if (x == std::string_view::npos) return std::nullopt;
  int width = 0, height = 0;
  if (!ReadSide(text.substr(0, x), width) || !ReadSide(text.substr(x + 1), height)) return std::nullopt;
  return std::pair{width, height};
}

Status DesktopDisplayAvailable() {
  bool started = false;
  {
    QuietStderr quiet;  // SDL's own complaints (no XDG_RUNTIME_DIR…); the reason below says it once
    started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  }
  // Asked before the subsystem is shut down again, so a display that did start is still up at this
  // point.
  const std::string reason = NoDisplayReasonNow(started);
  if (started) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return reason.empty() ? Status() : Status::Fail(reason);
}

int RunDesktop(Engine& engine, const DesktopOptions& options) {
  // The sound device for the length of the run, unless the engine already has a mixer of its own;
  // the device closes before the window's SDL does.
  AudioSystem& audio = engine.System<AudioSystem>();
  const bool ownMixer = audio.headless() != nullptr;
  if (ownMixer) audio.ReplaceMixer(MakeDesktopMixer());
  // Called on both ways out before returning. The session is a local destroyed at return, so the
  // desktop mixer is replaced while the session still exists.
  auto restoreMixer = [&] {
    if (ownMixer) audio.ReplaceMixer(std::make_unique<HeadlessMixer>());
  };
  Result<std::unique_ptr<DesktopSession>> session = DesktopSession::Open(engine, options);
  if (!session) {
    Debug::LogError("The desktop front end cannot start: " + session.error());
    restoreMixer();
    return 1;
  }
  DesktopSession& window = **session;
  const int code = options.screenshotFile.empty() ? RunInteractive(window, options) : RunForScreenshot(window, options);
  Prefs::Save();
  restoreMixer();
  return code;
}

}  // namespace tiptoe
