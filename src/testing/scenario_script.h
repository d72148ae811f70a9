#pragma once
// A scenario script: one command a line, `#` comments, "quoted texts". Reading checks every line
// against the command table (name, number of values) before anything runs, so a typo fails at
// once with its line instead of halfway through a run.

#include <string>
#include <string_view>
#include <variant>
#include <vector>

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
std::variant<Script, std::string> ParseScript(std::string_view text, std::string_view file);
std::variant<Script, std::string> LoadScript(const std::string& file);

}  // namespace tiptoe
