#pragma once
// A scenario script: one command a line, `#` comments, "quoted texts". Reading checks every line
// against the command table (name, number of values) before anything runs, so a typo fails at
// once with its line instead of halfway through a run.

#include <string>
#include <string_view>
#include <vector>

#include "platform/log/result.h"

namespace tiptoe {

struct ScriptCommand {
  int line = 0;
  std::string name;
  std::vector<std::string> args;
};

struct Script {
  std::string file;  // as named to the reader, for messages
  std::vector<ScriptCommand> commands;
};

// The script, or one line "FILE:LINE: what is wrong".
Result<Script> ParseScript(std::string_view text, std::string_view file);
Result<Script> LoadScript(const std::string& file);

}  // namespace tiptoe
