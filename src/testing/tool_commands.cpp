/*
 * Declares the command-line tools and runs the one that was asked for. AddToolCommands binds the
 * options to the fields of a ToolCommands, parsing fills them, and RunToolCommands reads them, so
 * the calls must come in that order on the same object.
 */
#include "testing/tool_commands.h"

#include <CLI/CLI.hpp>

#include <cstdio>

#include "testing/autoplay.h"
#include "testing/game_run.h"
#include "testing/level_map.h"
#include "testing/replay.h"
#include "testing/scenario_runner.h"

namespace tiptoe {

// CLI11 keeps references to the bound fields and writes to them while parsing, so `tools` must
// stay in place until then. Some fields serve two tools: --replay of the main command and of map
// fill the same string.
void AddToolCommands(CLI::App& cli, ToolCommands& tools) {
  cli.add_option("--replay", tools.replay, "With --headless: play a recording back and print the final state's hash");

  tools.play = cli.add_subcommand("play", "Run a scenario script headless; exit 0 when every expectation holds");
  tools.play->add_option("script", tools.script, "The script (.play)")->required();
  tools.play->add_flag("--verbose", tools.verbose, "Print the game's log while the script runs");
  tools.play->add_option("--record", tools.record, "Write the script's last run as a recording");

  tools.autoplay = cli.add_subcommand("autoplay", "Let the bot play a level to a result (or every level to every result)");
  // Not required here, unlike for map, so an omitted level reaches AutoplayCommand as 0.
  tools.autoplay->add_option("--level", tools.level, "The level, 1 to 10");
  tools.autoplay->add_option("--outcome", tools.outcome, "win, caught or timeout (default win)");
  tools.autoplay->add_flag("--all", tools.all, "Every level to every outcome, as a table");
  tools.autoplay->add_option("--record", tools.record, "Write the run as a recording (one level only)");

  tools.map = cli.add_subcommand("map", "Draw a top-down plan of a level as a PNG");
  tools.map->add_option("--level", tools.level, "The level, 1 to 10")->required();
  tools.map->add_option("--out", tools.out, "The PNG to write")->required();
  tools.map->add_option("--replay", tools.replay, "A recording of the level: draw the way walked and its moments");
}

// The first match wins. The App parameter goes unused because the subcommand pointers in `tools`
// already tell what was parsed.
std::optional<int> RunToolCommands(const CLI::App&, const ToolCommands& tools, bool headless,
                                   const std::string& dataDir) {
  // An App tests true when it was given on the command line, so this asks for the subcommand and
  // does not guard against a null pointer.
  if (*tools.play) {
    ScenarioOptions options;
    options.dataDir = dataDir;
    options.echoLog = tools.verbose;
    options.recordFile = tools.record;
    return PlayScenarioFile(tools.script, options);
  }
  // Neither autoplay nor map is handed dataDir; play and the plain replay are.
  if (*tools.autoplay) return AutoplayCommand(tools.level, tools.outcome, tools.all, tools.record);
  if (*tools.map) return DrawLevelMapCommand(tools.level, tools.out, tools.replay);
  // Has to come after map, which fills the same field: `map --replay FILE` must draw the
  // recording, not play it back.
  if (!tools.replay.empty()) {
    if (!headless) {
      std::fprintf(stderr, "tiptoe: --replay plays back headless; add --headless\n");
      // A code and not nullopt, which would tell the caller that no tool was asked for.
      return 2;
    }
    return ReplayRecordingFile(tools.replay, dataDir);
  }
  return std::nullopt;
}

}  // namespace tiptoe
