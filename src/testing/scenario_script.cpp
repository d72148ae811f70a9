/*
 * Turns the text of a script into a list of commands, or into one message naming the first bad
 * line. Each line is split into words, its command is found in a table, and its values are checked
 * for their count, then for numbers and their ranges, then for fixed choices. The runner leans on
 * these checks: its handlers index the arguments and convert them without testing again. Nothing
 * is returned for a script with a bad line except the message.
 */
#include "testing/scenario_script.h"

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "testing/script_tokens.h"

namespace tiptoe {
namespace {

// The counts leave out the command name; the usage line is quoted in the error when the count is
// wrong.
struct Shape {
  int minArgs, maxArgs;
  const char* usage;
};

// Keep the names in step with the handler table in scenario_runner.cpp, and give an optional value
// a maxArgs above minArgs, as the timeouts have.
const std::map<std::string, Shape, std::less<>>& Commands() {
  static const std::map<std::string, Shape, std::less<>> commands = {
      {"start", {1, 1, "start SCENE"}},
      {"level", {1, 1, "level N"}},
      {"pref", {2, 2, "pref KEY VALUE"}},
      {"setting", {2, 2, "setting KEY VALUE"}},
      {"frames", {1, 1, "frames N"}},
      {"wait", {1, 1, "wait SECONDS"}},
      {"wait-real", {1, 1, "wait-real SECONDS"}},
      {"until-log", {1, 2, "until-log \"TEXT\" [TIMEOUT]"}},
      {"until-active", {1, 2, "until-active OBJECT [TIMEOUT]"}},
      {"until-scene", {1, 2, "until-scene NAME [TIMEOUT]"}},
      {"until", {2, 3, "until COMPONENT.FIELD VALUE [TIMEOUT]"}},
      {"click", {1, 1, "click OBJECT"}},
      {"type", {1, 1, "type \"TEXT\""}},
      {"key", {2, 2, "key NAME down|up"}},
      {"hold", {2, 2, "hold KEY SECONDS"}},
      {"pointer", {1, 1, "pointer down|up"}},
      {"look-at", {1, 1, "look-at OBJECT"}},
      {"walk-to", {1, 1, "walk-to OBJECT"}},
      {"expect-log", {1, 1, "expect-log \"TEXT\""}},
      {"expect-no-log", {1, 1, "expect-no-log \"TEXT\""}},
      {"expect-active", {2, 2, "expect-active OBJECT true|false"}},
      {"expect-text", {2, 2, "expect-text OBJECT \"TEXT\""}},
      {"expect-scene", {1, 1, "expect-scene NAME"}},
      {"expect-pref", {2, 2, "expect-pref KEY VALUE"}},
      {"expect-time-scale", {1, 1, "expect-time-scale X"}},
      {"expect", {2, 2, "expect COMPONENT.FIELD VALUE"}},
  };
  return commands;
}

// Values that must be numbers, by command: which argument.
std::string CheckNumbers(const ScriptCommand& c) {
  auto number = [&](std::size_t i) { return i < c.args.size() && !ParseNumber(c.args[i]) ? c.args[i] : std::string(); };
  // 99 lies beyond the argument list of any command in the table, so a command without a numeric
  // value passes through. A timeout that was left out ends the same way.
  std::size_t at = 99;
  // The prefix test below includes the dash, so plain `until`, whose timeout comes after a field
  // and a value, falls to the last branch and gets index 2.
  if (c.name == "frames" || c.name == "level" || c.name == "wait" || c.name == "wait-real" || c.name == "expect-time-scale")
    at = 0;
  else if (c.name == "hold") at = 1;
  else if (c.name.rfind("until-", 0) == 0) at = 1;
  else if (c.name == "until") at = 2;
  const std::string bad = number(at);
  if (!bad.empty()) return "expected a number, found '" + bad + "'";
  // Counts become ints and waits become frames to run: a count must be whole, and neither may
  // be negative or beyond what any run could mean.
  if (at >= c.args.size() || c.name == "expect-time-scale") return {};
  const double value = *ParseNumber(c.args[at]);
  const bool count = c.name == "frames" || c.name == "level";
  const double most = count ? 1e6 : 86400;
  // `frames 2.5` is refused because floor gives 2, while `wait 2.5` passes; `wait -1` is refused
  // for its sign. A time scale has already left above and is held to no range.
  if (value < 0 || value > most || (count && value != std::floor(value)))
    return std::string("expected ") + (count ? "a whole number" : "seconds") + " in 0…" + (count ? "1000000" : "86400") +
           ", found '" + c.args[at] + "'";
  return {};
}

// Indexes the arguments directly, so it must run after the count check. It matters because the
// runner compares only with "down" or "true": a misspelt `dwon` would otherwise count as a
// release.
std::string CheckChoices(const ScriptCommand& c) {
  auto oneOf = [&](std::size_t i, std::string_view a, std::string_view b) {
    return c.args[i] == a || c.args[i] == b ? std::string()
                                            : "expected " + std::string(a) + " or " + std::string(b) + ", found '" + c.args[i] + "'";
  };
  if (c.name == "key") return oneOf(1, "down", "up");
  if (c.name == "pointer") return oneOf(0, "down", "up");
  if (c.name == "expect-active") return oneOf(1, "true", "false");
  return {};
}

}  // namespace

Result<Script> ParseScript(std::string_view text, std::string_view file) {
  Script script{std::string(file), {}};
  std::istringstream lines{std::string(text)};
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    // Counted before blank and comment lines are skipped, so the number matches what an editor
    // shows.
    ++number;
    auto fail = [&](const std::string& why) { return Result<Script>::Fail(script.file + ":" + std::to_string(number) + ": " + why); };
    Tokens t = Tokenize(line);
    if (!t.error.empty()) return fail(t.error);
    if (t.words.empty()) continue;
    ScriptCommand c{number, t.words[0], {t.words.begin() + 1, t.words.end()}};
    auto shape = Commands().find(c.name);
    if (shape == Commands().end()) return fail("expected a command, found '" + c.name + "'");
    const int count = static_cast<int>(c.args.size());
    if (count < shape->second.minArgs || count > shape->second.maxArgs)
      return fail("expected '" + std::string(shape->second.usage) + "', found " + std::to_string(count) + " values");
    if (std::string bad = CheckNumbers(c); !bad.empty()) return fail(bad);
    if (std::string bad = CheckChoices(c); !bad.empty()) return fail(bad);
    script.commands.push_back(std::move(c));
  }
  return script;
}

// Reads the whole file first and hands its name on, so that messages from the parser start with
// the path the caller gave.
Result<Script> LoadScript(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return Result<Script>::Fail(file + ": cannot read the script");
  std::stringstream text;
  text << in.rdbuf();
  return ParseScript(text.str(), file);
}

}  // namespace tiptoe
