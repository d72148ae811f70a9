#pragma once
// The game's control over the application: opening web links, quitting, which platform it runs on.

#include <memory>
#include <string>
#include <string_view>

namespace tiptoe {

class UrlOpener;

class Application {
 public:
  // Opens an http or https link through the installed opener; anything else logs an error and
  // is refused. Returns whether the link was handed on.
  static bool OpenURL(std::string_view url);
  // Installed at start-up; nullptr restores the default, which only logs "Opening URL: …".
  static void SetUrlOpener(std::unique_ptr<UrlOpener> opener);

  // Ends the main loop once the current frame has finished (a warning without a running engine).
  static void Quit();
  // True once Quit was asked for in the running engine.
  static bool isQuitting();

  // What the game runs on: "Headless" unless the front end says otherwise ("Linux", …).
  static const std::string& platform();
  static void SetPlatform(std::string name);
};

}  // namespace tiptoe
