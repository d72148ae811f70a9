// Fuzzes running scenario scripts on the real game, headless, as `tiptoe play` runs them: any
// script the reader accepts — objects that do not exist, fields no component has, clicks and walks
// with no player, keys, text and stored values of any shape, commands before a start — must run
// without a crash, and a script that fails says where ("FILE:LINE: command: …").
//
// Each input must stay quick, so every count of frames and every wait or timeout is cut short,
// a script runs its first few commands and starts at most twice, and runs are kept as
// quick_run.h says.
//
// Input: a script's text, as the scenario_script target reads them:
//   start MainMenu
//   click "Play"
//   until-scene LevelSelection 2

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <variant>

#include "core/game_types.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/quick_run.h"
#include "testing/scenario_runner.h"
#include "testing/scenario_script.h"
#include "testing/script_tokens.h"

using namespace tiptoe;

namespace {

constexpr std::size_t kMostCommands = 24;
constexpr int kMostStarts = 2;
constexpr double kMostFrames = 12, kMostSeconds = 0.2;

// The index of a command's count of frames or seconds, when it has one.
std::size_t TimeArgument(const ScriptCommand& c) {
  if (c.name == "frames" || c.name == "wait" || c.name == "wait-real") return 0;
  if (c.name == "hold" || c.name.starts_with("until-")) return 1;
  if (c.name == "until") return 2;
  return std::string::npos;
}

void CutShort(ScriptCommand& c) {
  const std::size_t at = TimeArgument(c);
  if (at == std::string::npos) return;
  const double most = c.name == "frames" ? kMostFrames : kMostSeconds;
  if (at == c.args.size()) c.args.push_back(std::to_string(most));  // the default timeout is 10 s
  if (*ParseNumber(c.args[at]) > most) c.args[at] = std::to_string(most);
}

// The script as it will run, or false when it would be slow whatever is cut.
bool MakeQuick(Script& script) {
  std::vector<ScriptCommand> quick;
  int starts = 0;
  for (ScriptCommand& c : script.commands) {
    if (quick.size() == kMostCommands) break;
    if (c.name == "setting" && fuzz::ReachesOutsideTheRun(c.args[0])) continue;
    if (c.name == "start") {
      if (++starts > kMostStarts || fuzz::IsSlowScene(c.args[0])) return false;
    }
    CutShort(c);
    quick.push_back(std::move(c));
  }
  script.commands = std::move(quick);
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const LogCapture& log = fuzz::QuietLog();
  RegisterGameTypes();  // once; the scenes name these types
  fuzz::UseQuickBackend();
  auto parsed = ParseScript(fuzz::Text(data, size), "fuzz.play");
  auto* script = parsed.ok() ? &*parsed : nullptr;
  if (!script || !MakeQuick(*script)) return 0;

  ScenarioOptions options;
  options.dataDir = fuzz::FreshDirectory();
  const ScenarioResult result = RunScenario(*script, options);
  // The shipped scenes load whole whatever the script does; if not, this harness is broken.
  if (log.CountContaining(LogLevel::Error, "unknown component type") > 0) std::abort();
  if (result.passed ? result.commands != static_cast<int>(script->commands.size())
                    : !result.failure.starts_with("fuzz.play:"))
    std::abort();
  return 0;
}
