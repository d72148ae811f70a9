// tiptoe: the game. Headless (--headless) it runs the main loop without a window, for tests, bots
// and machines without a display; `tiptoe validate` checks the content files.

#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <tuple>

#include "app/boot.h"
#include "core/game_types.h"
#include "desktop/window/desktop_app.h"
#include "platform/application/display_preferences.h"
#include "platform/json/json.h"
#include "testing/tool_commands.h"

namespace {

// Numbers within lo…hi; unlike CLI11's own range check it also refuses NaN.
CLI::Validator FiniteIn(double lo, double hi) {
  const std::string range = tiptoe::ReadableNumber(lo) + "…" + tiptoe::ReadableNumber(hi);
  return CLI::Validator(
      [lo, hi, range](std::string& text) -> std::string {
        double value = 0;
        if (!CLI::detail::lexical_cast(text, value) || !std::isfinite(value) || value < lo || value > hi)
          return "expects a number in " + range + ", got '" + tiptoe::CutForMessage(text, 40) + "'";
        return {};
      },
      "NUMBER in " + range);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace tiptoe;
  RegisterGameTypes();
  CLI::App cli{"Tiptoe: sneak through the house, steal the marked items, don't get caught."};
  cli.set_version_flag("--version", "tiptoe 0.1");

  BootOptions boot;
  bool headless = false;
  double seconds = 5.0;
  int frames = 0;
  bool listSettings = false;
  std::string settingsFile;
  cli.add_flag("--headless", headless, "Run without a window at a fixed 1/60 s step, printing the log");
  // A day of game time at most: the frame count must fit an int.
  cli.add_option("--seconds", seconds, "Length of a headless run in seconds of game time")->check(FiniteIn(1.0 / 60, 86400));
  cli.add_option("--frames", frames, "Length of a headless run in frames (wins over --seconds)")
      ->check(CLI::Range(1, 5184000));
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
  cli.add_option("--mouse-sensitivity", window.mouseSensitivity, "Mouse look speed (default: the mouse_sensitivity setting)")
      ->check(FiniteIn(0.01, 100));
  cli.add_option("--max-fps", window.maxFps, "Frames a second at most (default: the display's rate, 60 if unknown; 0: uncapped)")
      ->check(CLI::Range(0, 1000));

  std::vector<std::string> validateFiles;
  CLI::App* validate = cli.add_subcommand("validate", "Check scene and template files (all of content/ by default)");
  validate->add_option("files", validateFiles, "Files to check");

  ToolCommands tools;
  AddToolCommands(cli, tools);

  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return cli.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return cli.exit(e);
  } catch (const CLI::ParseError& e) {
    // One line, like every other refusal at start-up.
    std::fprintf(stderr, "tiptoe: %s (see --help)\n", e.what());
    return 2;
  }
  if (!settingsFile.empty()) boot.settingsFile = settingsFile;
  boot.checkFirstScene = !*validate && !listSettings;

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
  Engine engine;
  Boot(engine, plan);
  // What the player chose in the settings panel, unless the command line says otherwise.
  const DisplayPreferences chosen = DisplayPreferences::Read({window.mouseSensitivity, false, window.fullscreen, window.vsync});
  if (cli.count("--fullscreen") == 0) window.fullscreen = chosen.fullscreen;
  if (cli.count("--no-vsync") == 0) window.vsync = chosen.vsync;
  if (cli.count("--mouse-sensitivity") == 0) window.mouseSensitivity = chosen.mouseSensitivity;
  return RunDesktop(engine, window);
}
