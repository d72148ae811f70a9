// Fuzzes the scenario scripts' reader (tests/scenarios/*.play). Reading must never crash; a script
// it refuses says where ("FILE:LINE: …"); every command of a script it accepts has a name and the
// line it came from, and the counts the runner turns into ints (frames, level) fit one.
//
// Input: the script's text:
//   # the main menu's play button
//   scene MainMenu
//   click "Play"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <variant>

#include "fuzz/fuzz_support.h"
#include "testing/scenario_script.h"
#include "testing/script_tokens.h"

using namespace tiptoe;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog();
  const auto parsed = ParseScript(fuzz::Text(data, size), "fuzz.play");
  if (!parsed) {
    if (!parsed.error().starts_with("fuzz.play:")) std::abort();
    return 0;
  }
  int previous = 0;
  for (const ScriptCommand& command : parsed->commands) {
    if (command.name.empty() || command.line <= previous) std::abort();
    previous = command.line;
    if (command.name == "frames" || command.name == "level") {
      const std::optional<double> count = ParseNumber(command.args.at(0));  // as the runner reads it
      if (!count || !(*count >= 0 && *count <= 2147483647.0)) std::abort();
    }
  }
  return 0;
}
