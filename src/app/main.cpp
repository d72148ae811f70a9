// tiptoe: the game. Headless (--headless) it runs the main loop without a window, for tests, bots
// and machines without a display; `tiptoe validate` checks the content files.

#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>
#include <tuple>

#include "app/boot.h"
#include "desktop/desktop_app.h"
#include "platform/application/display_preferences.h"
#include "testing/tool_commands.h"

int main(int argc, char** argv) {
  using namespace tiptoe;
  CLI::App cli{"Tiptoe: sneak through the house, steal the marked items, don't get caught."};
  cli.set_version_flag("--version", "tiptoe 0.1");

  BootOptions boot;
  bool headless = false;
  double seconds = 5.0;
  int frames = 0;
  bool listSettings = false;
  std::string settingsFile;
  cli.add_flag("--headless", headless, "Run without a window at a fixed 1/60 s step, printing the log");
  cli.add_option("--seconds", seconds, "Length of a headless run in seconds of game time")->check(CLI::PositiveNumber);
  cli.add_option("--frames", frames, "Length of a headless run in frames (wins over --seconds)")->check(CLI::PositiveNumber);
  cli.add_option("--scene", boot.firstScene, "The first scene (default: the first_scene setting)");
  cli.add_option("--data-dir", boot.dataDir, "Where preferences and caches are kept");
  cli.add_option("--settings", settingsFile, "A JSON settings file over the embedded defaults");
  cli.add_flag("--list-settings", listSettings, "Print every setting, its value and where it came from");

  DesktopOptions window;
  std::string size, screenshot;
  bool noVsync = false;
  cli.add_flag("--fullscreen", window.fullscreen, "Play fullscreen");
  cli.add_option("--size", size, "Window size as WxH (default 1280x720)");
  cli.add_flag("--no-vsync", noVsync, "Do not wait for the display's refresh");
  cli.add_option("--screenshot", screenshot, "Draw --frames frames (default 60), save the last as a PNG and exit");
  cli.add_option("--mouse-sensitivity", window.mouseSensitivity, "Mouse look speed (default: the mouse_sensitivity setting)");

  std::vector<std::string> validateFiles;
  CLI::App* validate = cli.add_subcommand("validate", "Check scene and template files (all of content/ by default)");
  validate->add_option("files", validateFiles, "Files to check");

  ToolCommands tools;
  AddToolCommands(cli, tools);

  CLI11_PARSE(cli, argc, argv);
  if (!settingsFile.empty()) boot.settingsFile = settingsFile;

  auto planned = PlanBoot(boot);
  if (auto* error = std::get_if<std::string>(&planned)) {
    std::fprintf(stderr, "tiptoe: %s\n", error->c_str());
    return 2;
  }
  BootPlan& plan = std::get<BootPlan>(planned);
  if (listSettings) {
    std::fputs(plan.settings.Describe().c_str(), stdout);
    return 0;
  }
  if (*validate) return ValidateContent(plan.contentDir, validateFiles);
  if (auto code = RunToolCommands(cli, tools, headless, boot.dataDir)) return *code;

  if (headless) {
    Engine engine;
    Boot(engine, plan);
    return RunHeadless(engine, frames > 0 ? frames : static_cast<int>(seconds * 60.0 + 0.5));
  }

  std::string why;
  if (!DesktopDisplayAvailable(&why)) {
    std::fprintf(stderr, "tiptoe: %s; run `tiptoe --headless` to play without a window.\n", why.c_str());
    return 1;
  }
  if (!size.empty()) {
    auto parsed = ParseWindowSize(size);
    if (!parsed) {
      std::fprintf(stderr, "tiptoe: --size expects WxH such as 1600x900, not '%s'\n", size.c_str());
      return 2;
    }
    std::tie(window.width, window.height) = *parsed;
  }
  window.vsync = !noVsync;
  window.screenshotFile = screenshot;
  if (frames > 0) window.screenshotFrames = frames;
  window.dataDirectory = plan.dataDir;
  if (cli.count("--mouse-sensitivity") == 0) window.mouseSensitivity = plan.settings.GetFloat("mouse_sensitivity");
  // The sound device must be in place before anything of the engine starts audio.
  PrepareDesktopAudio();
  Engine engine;
  Boot(engine, plan);
  // What the player chose in the settings panel, unless the command line says otherwise.
  const DisplayPreferences chosen = DisplayPreferences::Read({window.mouseSensitivity, false, window.fullscreen, window.vsync});
  if (cli.count("--fullscreen") == 0) window.fullscreen = chosen.fullscreen;
  if (cli.count("--no-vsync") == 0) window.vsync = chosen.vsync;
  if (cli.count("--mouse-sensitivity") == 0) window.mouseSensitivity = chosen.mouseSensitivity;
  return RunDesktop(engine, window);
}
