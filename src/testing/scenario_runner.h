#pragma once
// Runs a scenario script headless on the real game: `start` boots a fresh run, time commands step
// it at 1/60 s, input commands go through GameRun (so through the input system and the UI's event
// system), checks read the game's state. The first failed command stops the run.
//
// Log commands match a line that contains the text. `until-log` waits for a line logged during the
// previous command or later (and after the line the previous `until-log` matched); `expect-log`
// and `expect-no-log` look at the whole current run.
// `walk-to` ends when the player arrives or when the game takes the controls on the way (a catch).
// TIMEOUTs are seconds of unscaled time (a paused game still runs out of them), 10 by default.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "testing/recording.h"
#include "testing/scenario_script.h"

namespace tiptoe {

class GameRun;

struct ScenarioOptions {
  std::filesystem::path dataDir;  // empty: a fresh temporary directory for the script
  bool echoLog = false;           // print the game's log while it runs
  std::filesystem::path recordFile;  // when set, the last run is written there
};

struct ScenarioResult {
  bool passed = false;
  std::string failure;  // "FILE:LINE: expected …, found …"
  int commands = 0;     // commands that ran
  std::uint64_t finalHash = 0;  // HashGameState() at the end of a passed script's last run
};

ScenarioResult RunScenario(const Script& script, const ScenarioOptions& options);

// `tiptoe play SCRIPT`: prints the failure (or a line saying it passed); returns the exit code.
int PlayScenarioFile(const std::string& file, const ScenarioOptions& options);

}  // namespace tiptoe
