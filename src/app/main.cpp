// tiptoe: the game. Headless (--headless) it runs the main loop without a window, for tests, bots
// and machines without a display; `tiptoe validate` checks the content files.

#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>

#include "app/boot.h"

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

  std::vector<std::string> validateFiles;
  CLI::App* validate = cli.add_subcommand("validate", "Check scene and template files (all of content/ by default)");
  validate->add_option("files", validateFiles, "Files to check");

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

  if (!headless) {
    std::fprintf(stderr, "tiptoe: this build has no window yet, so it runs headless (--headless to say so).\n");
  }
  Engine engine;
  Boot(engine, plan);
  const int runFrames = frames > 0 ? frames : static_cast<int>(seconds * 60.0 + 0.5);
  return RunHeadless(engine, runFrames);
}
