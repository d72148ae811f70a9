/*
 * Opens a GL window through SDL and runs the engine in it one frame at a time. Open calls Start,
 * which brings up SDL, the window, the context, the font and the renderer in that order and stops
 * at the first failure; the destructor then undoes whatever had come up. Frame feeds SDL's events
 * to the input router, steps the engine, and draws the captured scene with the front end's
 * overlays into the back buffer. Pictures for screenshots and captures are read from that buffer
 * before the swap presents it.
 */
#include "desktop/window/desktop_session.h"


#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <utility>

#include "desktop/quiet_stderr.h"
#include "desktop/render/software_rasteriser.h"
#include "desktop/window/help_overlay.h"
#include "desktop/window/sdl_clipboard.h"
#include "desktop/window/video_driver.h"
#include "platform/application/application.h"
#include "platform/frame/engine.h"
#include "platform/input/input_system.h"
#include "platform/log/debug_log.h"
#include "platform/objects/game_object.h"
#include "platform/render/render_scene.h"
#include "platform/services/services.h"
#include "platform/ui/input_field.h"
#include "platform/ui/screen.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_layout.h"

namespace tiptoe {
namespace {

// Start and the destructor share this mask, so the subsystems quit are the ones initialised; SDL
// counts references to each.
constexpr Uint32 kSdlParts = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
constexpr double kNoticeSeconds = 2.5;
constexpr Uint32 kCaretBlinkMs = 530;

}  // namespace

DesktopSession::DesktopSession(Engine& engine, const DesktopOptions& options)
    : engine_(engine), options_(options), input_(options.mouseSensitivity) {
  input_.SetTap(options.inputTap);
}

Result<std::unique_ptr<DesktopSession>> DesktopSession::Open(Engine& engine, const DesktopOptions& options) {
  // Owned before Start runs, so a failure halfway destroys the session and releases what was
  // already made.
  std::unique_ptr<DesktopSession> session(new DesktopSession(engine, options));
  if (Status started = session->Start(); !started) return Result<std::unique_ptr<DesktopSession>>::Fail(started.error());
  return session;
}

Status DesktopSession::Start() {
  auto fail = [](std::string why) { return Status::Fail(std::move(why)); };
  // A click on an unfocused window should press what it lands on, as players expect.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  ChooseSoftwareRasteriserThreads();
  {
    QuietStderr quiet;  // the reason is ours to give, once
    // The reason includes SDL_GetError, so it is built at once, before another SDL call can
    // replace the message.
    if (SDL_InitSubSystem(kSdlParts) != 0) return fail(NoDisplayReasonNow(false));
  }
  // Set only after the init succeeded, because the destructor quits the subsystems on the strength
  // of it.
  sdlStarted_ = true;
  // A successful init is not enough: SDL may have settled for a driver that shows nothing, so the
  // chosen driver is checked too.
  if (const std::string reason = NoDisplayReasonNow(true); !reason.empty()) return fail(reason);
  // Gamepads are optional: without them (no udev in a container) the rest still works.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) Debug::Log(std::string("No gamepad support: ") + SDL_GetError());

  // SDL reads these attributes when it creates the window and the context, so they have to be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(options_.width, 64),
                             std::max(options_.height, 64), flags);
  if (!window_) return fail(std::string("cannot open a window: ") + SDL_GetError());
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) return fail(std::string("no OpenGL 3.3 core context: ") + SDL_GetError());
  SDL_GL_MakeCurrent(window_, context_);
  // epoxy gives the version as ten times the major plus the minor, so 3.3 is 33, and 21 is
  // reported as "2.1". It asks the current context, hence the call after SDL_GL_MakeCurrent.
  if (epoxy_gl_version() < 33) return fail("OpenGL 3.3 is needed; this driver offers " + std::to_string(epoxy_gl_version() / 10) +
                                           "." + std::to_string(epoxy_gl_version() % 10));
  // The swap interval belongs to the current context, so this too has to follow
  // SDL_GL_MakeCurrent.
  SetSwapInterval(options_.vsync);
  // The window starts as the options say (the command line wins); later changes in the
  // preferences apply as they come.
  displayPrefs_ = DisplayPreferences::Read({options_.mouseSensitivity, false, options_.fullscreen, options_.vsync});
  input_.SetLook(options_.mouseSensitivity, displayPrefs_.invertLook);

  if (Status font = fonts_.Open(options_.fontFile); !font) return font;
  renderer_ = std::make_unique<FrameRenderer>();
  if (Status renderer = renderer_->Init(GlslDialect::Desktop330); !renderer)
    return fail("the renderer does not start: " + renderer.error());
  SDL_StartTextInput();
  Application::SetPlatform("Linux");
  Services::InstallClipboard(std::make_unique<SdlClipboard>());
  // Gives the router and Screen real sizes before the first frame; until here the members hold 1
  // by 1.
  UpdateSizes();
  return {};
}

void DesktopSession::SetSwapInterval(bool vsync) {
  // Adaptive vsync where the driver has it, plain vsync otherwise.
  if (vsync) {
    if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
  } else {
    SDL_GL_SetSwapInterval(0);
  }
}

void DesktopSession::ApplyDisplayPreferences() {
  // Compared with the values last seen, not with the window's actual state, so SDL is called only
  // when a preference changes.
  const DisplayPreferences now = DisplayPreferences::Read(displayPrefs_);
  if (now == displayPrefs_) return;
  // A changed drawable size reaches the renderer through UpdateSizes, which Frame calls at its
  // start.
  if (now.fullscreen != displayPrefs_.fullscreen)
    SDL_SetWindowFullscreen(window_, now.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  if (now.vsync != displayPrefs_.vsync) SetSwapInterval(now.vsync);
  input_.SetLook(now.mouseSensitivity, now.invertLook);
  displayPrefs_ = now;
}

// Also runs for a session whose Start failed, so each step checks that its resource exists. The
// order is the reverse of creation: GL objects, context, window, SDL.
DesktopSession::~DesktopSession() {
  if (window_) Services::InstallClipboard(nullptr);  // the clipboard goes with the window
  if (context_) {
    SDL_GL_MakeCurrent(window_, context_);
    renderer_.reset();  // its GL objects go while their context lives
    SDL_GL_DeleteContext(context_);
  }
  if (window_) SDL_DestroyWindow(window_);
  if (sdlStarted_) {
    SDL_StopTextInput();
    // Start carries on when gamepad support fails, so it is quit only if it came up.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_QuitSubSystem(kSdlParts);
  }
}

// The window size is in points and the drawable size in pixels: a 1280x720 window on a display
// scaled by two has a 2560x1440 drawable. SDL reports the mouse in window coordinates, so the
// router needs both; Screen works in pixels.
void DesktopSession::UpdateSizes() {
  SDL_GetWindowSize(window_, &windowWidth_, &windowHeight_);
  SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
  input_.SetScreen(windowWidth_, windowHeight_, drawableWidth_, drawableHeight_);
  Screen::SetResolution(drawableWidth_, drawableHeight_);
}

void DesktopSession::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT: quit_ = true; break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST: input_.SetFocused(false); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: input_.SetFocused(true); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED: UpdateSizes(); break;
        default: break;
      }
      break;
    case SDL_KEYDOWN:
      // Without the repeat check, holding F1 would flip the help on and off. The break leaves only
      // the switch, so the router still gets the event.
      if (event.key.repeat || !input_.focused()) break;
      if (event.key.keysym.scancode == SDL_SCANCODE_F1) helpShown_ = !helpShown_;
      if (event.key.keysym.scancode == SDL_SCANCODE_F12) screenshotAsked_ = true;
      break;
    default: break;
  }
  input_.Handle(event);
}

bool DesktopSession::Frame(double seconds) {
  UpdateSizes();
  // Read before polling, so this frame's events are handled with the look state the engine had
  // after its previous step.
  input_.SetLookWanted(InputSystem::Current().LookInUse());
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(event);
  // Has to come after the last event and before the step, so the engine sees the whole frame's
  // input.
  input_.FinishFrame(seconds);
  engine_.Step(seconds);
  // Checked after the step, so the engine still gets a step on the frame that closes the window,
  // but nothing is drawn.
  if (quit_ || engine_.QuitRequested()) return false;
  ApplyDisplayPreferences();
  // Counted down before Draw. SaveScreenshot runs after Draw, so its notice first shows in the
  // next frame and is not in the picture it reports.
  noticeSeconds_ = std::max(0.0, noticeSeconds_ - seconds);
  Draw();
  // The back buffer's contents are undefined after a swap, so both reads come before
  // SDL_GL_SwapWindow.
  if (captureNext_) {
    capture_ = ReadFramebuffer(drawableWidth_, drawableHeight_);
    captureNext_ = false;
  }
  if (screenshotAsked_) SaveScreenshot();
  SDL_GL_SwapWindow(window_);
  return true;
}

int DesktopSession::DisplayRefreshRate() const {
  SDL_DisplayMode mode;
  // A negative index is SDL's error value. A mode may itself carry a refresh rate of 0, which also
  // means unknown.
  const int display = SDL_GetWindowDisplayIndex(window_);
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
  return mode.refresh_rate;
}

std::optional<CaretRequest> DesktopSession::Caret() const {
  // Even intervals show the caret and odd ones hide it: at 600 ms the quotient is 1, so none is
  // drawn; at 1100 ms it is 2 and the caret is back.
  if ((SDL_GetTicks() / kCaretBlinkMs) % 2 != 0) return std::nullopt;
  // The first focused field whose text is active and placed on screen gets the caret; unsuitable
  // ones are skipped.
  for (const InputField* field : Object::FindObjectsOfType<InputField>()) {
    const Text* text = field->isFocused() ? field->textComponent.Get() : nullptr;
    if (!text || !text->isActiveAndEnabled()) continue;
    const auto placement = ComputeUiPlacement(*text->gameObject());
    if (!placement || !placement->shown) continue;
    // The font size is scaled to the size on screen: 20 at a vertical scale of 1.5 gives a caret
    // for 30.
    return CaretRequest{placement->screenRect, text->text, static_cast<float>(text->fontSize) * placement->scale.y, text->alignment,
                        text->color};
  }
  return std::nullopt;
}

void DesktopSession::Draw() {
  const RenderSnapshot scene = CaptureRenderScene();
  std::vector<UiElement> overlay;
  if (helpShown_) overlay = HelpOverlay(drawableWidth_, drawableHeight_, options_.dataDirectory / "screenshots");
  if (noticeSeconds_ > 0) {
    std::vector<UiElement> notice = NoticeOverlay(drawableWidth_, drawableHeight_, notice_);
    overlay.insert(overlay.end(), notice.begin(), notice.end());
  }
  if (input_.lookToggled()) {
    std::vector<UiElement> badge = BadgeOverlay(drawableWidth_, drawableHeight_, kLookModeText);
    overlay.insert(overlay.end(), badge.begin(), badge.end());
  }
  // Rebuilt on every draw, so the list describes the latest frame alone. Panels carry no text and
  // are left out.
  overlayTexts_.clear();
  for (const UiElement& element : overlay)
    if (!element.text.empty()) overlayTexts_.push_back(element.text);
  stats_ = renderer_->Draw(scene, fonts_, overlay, Caret(), drawableWidth_, drawableHeight_);
}

void DesktopSession::SaveScreenshot() {
  // Cleared first, so a save that fails is reported once and not retried each frame.
  screenshotAsked_ = false;
  const std::filesystem::path file = NextScreenshotPath(options_.dataDirectory);
  if (Status saved = WritePng(ReadFramebuffer(drawableWidth_, drawableHeight_), file); saved) {
    Debug::Log("Screenshot saved to " + file.string());
    notice_ = "Screenshot saved to " + file.string();
  } else {
    Debug::LogError("Screenshot not saved: " + saved.error());
    notice_ = "Screenshot not saved: " + saved.error();
  }
  noticeSeconds_ = kNoticeSeconds;
}

// The exchange leaves capture_ empty, so a second call returns nullopt; moving from the optional
// alone would leave it engaged.
std::optional<Screenshot> DesktopSession::TakeCapture() { return std::exchange(capture_, std::nullopt); }

}  // namespace tiptoe
