/*
 * Static entry points for links, quitting and the platform name. The opener and the name live in
 * function-local statics, created on first use and shared by the whole process; quitting is passed
 * to the running Engine.
 */
#include "platform/application/application.h"

#include "platform/application/url_opener.h"
#include "platform/frame/engine.h"
#include "platform/log/debug_log.h"

namespace tiptoe {
namespace {

std::unique_ptr<UrlOpener>& Opener() {
  static std::unique_ptr<UrlOpener> opener = std::make_unique<LoggingUrlOpener>();
  return opener;
}

std::string& PlatformName() {
  static std::string name = "Headless";
  return name;
}

}  // namespace

bool Application::OpenURL(std::string_view url) {
  if (!IsOpenableUrl(url)) {
    Debug::LogError("Refusing to open '" + std::string(url) + "': only http and https links are opened");
    return false;
  }
  return Opener()->Open(std::string(url));
}

void Application::SetUrlOpener(std::unique_ptr<UrlOpener> opener) {
  // The opener is never left null, because OpenURL calls it without checking.
  Opener() = opener ? std::move(opener) : std::make_unique<LoggingUrlOpener>();
}

void Application::Quit() {
  if (!Engine::Exists()) {
    Debug::LogWarning("Application::Quit with no engine running");
    return;
  }
  Engine::Current().RequestQuit();
}

// Exists is tested first so that Current is only asked for when there is an engine.
bool Application::isQuitting() { return Engine::Exists() && Engine::Current().QuitRequested(); }

const std::string& Application::platform() { return PlatformName(); }

void Application::SetPlatform(std::string name) { PlatformName() = std::move(name); }

}  // namespace tiptoe
