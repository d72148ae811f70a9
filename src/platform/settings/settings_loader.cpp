/*
 * Turns a settings schema, an optional JSON file and the environment into one finished Settings
 * object. LoadSettings checks the schema, then gives it to a builder that starts from the defaults
 * and lets the file, then the environment, overwrite entries in place. Problems travel back up as
 * message strings, where an empty string means success, and the first one ends the load. The order
 * of the layers decides which value wins.
 */
#include "platform/settings/settings_loader.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "platform/json/internal/json_tree.h"
#include "platform/settings/setting_value.h"

namespace tiptoe {
namespace {

namespace fs = std::filesystem;

// A leading underscore fails because the first character must be a letter. With trailing and
// doubled ones barred too, "__" in a variable name can only come from a dot; otherwise "a__b" and
// "a.b" would both map to TIPTOE_A__B.
bool IsWellFormedWord(std::string_view word) {
  if (word.empty() || word.front() < 'a' || word.front() > 'z' || word.back() == '_') return false;
  if (word.find("__") != std::string_view::npos) return false;
  return word.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_") == std::string_view::npos;
}

// Keeps the key-to-variable mapping one-to-one: no "__" and no underscore next to a dot.
bool IsWellFormedKey(std::string_view key) {
  // Takes one word per turn. Without a further dot, `dot` is npos and substr yields the whole
  // rest. A trailing or doubled dot leaves an empty word, so "a." and "a..b" are refused.
  for (;;) {
    size_t dot = key.find('.');
    if (!IsWellFormedWord(key.substr(0, dot))) return false;
    if (dot == std::string_view::npos) return true;
    key.remove_prefix(dot + 1);
  }
}

// Text and bools count as 0, so the type has to be checked before the result means anything.
// Integers beyond 2^53 may be rounded.
double AsNumber(const SettingValue& value) {
  if (const auto* i = std::get_if<std::int64_t>(&value)) return static_cast<double>(*i);
  if (const auto* d = std::get_if<double>(&value)) return *d;
  return 0;
}

// NaN fails both comparisons, so it is refused wherever a range is set.
bool InRange(const SettingDefinition& definition, const SettingValue& value) {
  if (!definition.range) return true;
  const double v = AsNumber(value);
  return v >= definition.range->min && v <= definition.range->max;
}

// "a number in 0.05…5": what a setting expects, range included.
std::string Expectation(const SettingDefinition& definition) {
  std::string text(SettingTypeExpectation(definition.type));
  if (definition.range)
    text += " in " + ReadableNumber(definition.range->min) + "…" + ReadableNumber(definition.range->max);
  return text;
}

// Returns the first problem found, or an empty string. The group check comes last because its
// sorting argument needs keys that are already known to be well formed.
std::string CheckSchema(const SettingsSchema& schema) {
  std::set<std::string, std::less<>> keys;
  for (const SettingDefinition& definition : schema) {
    const std::string prefix = "settings schema: key '" + definition.key + "'";
    if (!IsWellFormedKey(definition.key)) {
      return prefix + " must be lower-case words of letters, digits and single underscores, joined by dots";
    }
    if (!keys.insert(definition.key).second) return prefix + " is listed twice";
    // Has to come before the range check, where InRange would read a mistyped default as 0.
    if (!SettingValueHasType(definition.defaultValue, definition.type)) {
      return prefix + " has type " + std::string(SettingTypeName(definition.type)) + " but its default does not";
    }
    if (definition.description.empty()) return prefix + " needs a description";
    const bool numeric = definition.type == SettingType::Number || definition.type == SettingType::Integer;
    if (numeric && !definition.range) return prefix + " is a number and needs a range";
    if (numeric && !InRange(definition, definition.defaultValue)) return prefix + " has a default outside its range";
  }
  // With nothing sorting below '.', a key's dotted children directly follow it.
  for (auto it = keys.begin(); it != keys.end() && std::next(it) != keys.end(); ++it) {
    // Comparing neighbours is enough: of "a", "a.b" and "a_b", the dot sorts before the
    // underscore, so "a.b" lands right after "a". Allowing both would make "a" in a file stand for
    // a value and an object at once.
    if (std::next(it)->starts_with(*it + ".")) {
      return "settings schema: key '" + *it + "' cannot also be the group of '" + *std::next(it) + "'";
    }
  }
  return {};
}

// For a secret, and for objects and arrays, only the kind of value is named, which keeps contents
// out of the message.
std::string DescribeGot(const JsonTree& value, bool secret) {
  if (secret || value.is_structured()) return JsonKindName(value);
  if (value.is_number_float()) return ReadableNumber(value.get<double>());
  return CutForMessage(value.dump(), 60);
}

// Each break leads to nullopt, meaning the JSON kind does not fit. The one conversion is from
// integer to Number: 45 becomes 45.0, while the string "45" is refused for both numeric types.
std::optional<SettingValue> ValueFromJson(const JsonTree& value, SettingType type) {
  switch (type) {
    case SettingType::Text:
      if (value.is_string()) return SettingValue(value.get<std::string>());
      break;
    case SettingType::Integer:
      // Must precede the integer test, which unsigned values pass too: 9223372036854775808 is one
      // above the int64 maximum and would turn negative.
      if (value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) break;
      if (value.is_number_integer()) return SettingValue(value.get<std::int64_t>());
      break;
    case SettingType::Number:
      if (value.is_number() && std::isfinite(value.get<double>())) return SettingValue(value.get<double>());
      break;
    case SettingType::Bool:
      if (value.is_boolean()) return SettingValue(value.get<bool>());
      break;
  }
  return std::nullopt;
}

// Success is told by an empty `error`, not by `text`, since an empty file is a valid read.
struct FileText {
  std::string text;
  std::string error;
};

FileText ReadFile(const fs::path& path) {
  std::error_code ec;
  // Tested up front because on Linux a directory can be opened for reading and fails only at the
  // read itself.
  if (fs::is_directory(path, ec)) return {{}, "cannot read it: it is a directory"};
  std::ifstream in(path, std::ios::binary);
  if (!in.is_open()) return {{}, std::string("cannot read it: ") + std::strerror(errno)};
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return {{}, "cannot read it: the read failed"};
  return {std::move(text), {}};
}

// Holds one entry per schema key, with index_ giving its position in entries_. Positions stay
// valid because entries_ does not grow after construction. A failed Apply call may already have
// changed earlier entries, so the builder must be dropped after an error, as LoadSettings does.
class SettingsBuilder {
 public:
  explicit SettingsBuilder(const SettingsSchema& schema) {
    for (const SettingDefinition& definition : schema) {
      index_.emplace(definition.key, entries_.size());
      entries_.push_back({definition, definition.defaultValue, SettingSource::Default, {}});
    }
  }

  std::string ApplyFile(const fs::path& path) {
    const std::string where = "settings file '" + path.string() + "': ";
    FileText file = ReadFile(path);
    if (!file.error.empty()) return where + file.error;
    Result<JsonTree> parsed = ParseJsonTree(file.text);
    if (!parsed) return where + parsed.error();
    const JsonTree& root = *parsed;
    if (!root.is_object()) return where + "expected a JSON object at the top level, got " + JsonKindName(root);
    std::string error = ApplyObject(root, "", path.string());
    return error.empty() ? error : where + error;
  }

  // Walks the known keys rather than the environment, so a variable that matches no key is not
  // reported.
  std::string ApplyEnvironment(const EnvironmentLookup& environment) {
    for (SettingEntry& entry : entries_) {
      const std::string variable = EnvironmentVariableFor(entry.definition.key);
      std::optional<std::string> text = environment(variable);
      // A variable that is set but empty is not skipped; its empty text goes on to be parsed.
      if (!text) continue;
      std::optional<SettingValue> value = ParseSettingText(*text, entry.definition.type);
      if (!value || !InRange(entry.definition, *value)) {
        // Appended rather than "'" + text: GCC 12 warns wrongly (-Wrestrict) about the latter.
        std::string got = "a value that does not fit (not shown: the setting is secret)";
        if (!entry.definition.secret) {
          got = "'";
          got += CutForMessage(*text, 60);
          got += "'";
        }
        return "environment variable " + variable + ": key '" + entry.definition.key + "' expects " +
               Expectation(entry.definition) + ", got " + got;
      }
      entry.value = std::move(*value);
      entry.source = SettingSource::Environment;
      entry.origin = variable;
    }
    return {};
  }

  // Moves the entries out and leaves index_ referring to nothing, so this must be the last call on
  // the builder.
  Settings Finish() { return Settings(std::move(entries_)); }

 private:
  // Returns: the first problem, or an empty string.
  std::string ApplyObject(const JsonTree& object, const std::string& prefix, const std::string& origin) {
    for (const auto& [name, value] : object.items()) {
      // Both spellings meet here: "agent_radius" inside "navigation" and a top-level
      // "navigation.agent_radius" give the same key.
      const std::string key = prefix.empty() ? name : prefix + "." + name;
      std::string error = index_.contains(key) ? ApplyValue(key, value, origin) : ApplyGroup(key, value, origin);
      if (!error.empty()) return error;
    }
    return {};
  }

  std::string ApplyGroup(const std::string& key, const JsonTree& value, const std::string& origin) {
    // Finds the first known key at or after the group's prefix. For "navigation" it searches
    // "navigation." and lands on a key such as "navigation.agent_climb"; if the key found lacks
    // the prefix, no setting lives in that group.
    auto member = index_.lower_bound(key + ".");
    if (member == index_.end() || !member->first.starts_with(key + ".")) return "unknown key '" + key + "'";
    if (!value.is_object()) {
      return "'" + key + "' holds settings such as '" + member->first + "' and expects an object, got " +
             DescribeGot(value, false);
    }
    // Each level down has matched the prefix of a known key, so the nesting of the file cannot
    // drive the recursion deeper than the schema's keys.
    return ApplyObject(value, key, origin);
  }

  std::string ApplyValue(const std::string& key, const JsonTree& json, const std::string& origin) {
    SettingEntry& entry = entries_[index_.at(key)];
    // Catches a key written both dotted and nested. It works because entries still carry the
    // Default source when the file is applied.
    if (entry.source == SettingSource::File) return "key '" + key + "' is given twice";
    std::optional<SettingValue> value = ValueFromJson(json, entry.definition.type);
    if (!value || !InRange(entry.definition, *value)) {
      return "key '" + key + "' expects " + Expectation(entry.definition) + ", got " +
             DescribeGot(json, entry.definition.secret);
    }
    // Stored only after the type and range checks, so a refused value leaves the entry as it was.
    entry.value = std::move(*value);
    entry.source = SettingSource::File;
    entry.origin = origin;
    return {};
  }

  std::vector<SettingEntry> entries_;
  std::map<std::string, size_t, std::less<>> index_;
};

}  // namespace

Result<Settings> LoadSettings(const std::optional<fs::path>& file, const EnvironmentLookup& environment,
                              const SettingsSchema& schema) {
  // Must run before the builder is made: with a duplicate key, index_ would keep the first
  // position while entries_ gained a second entry.
  if (std::string error = CheckSchema(schema); !error.empty()) return Result<Settings>::Fail(error);
  SettingsBuilder builder(schema);
  if (file) {
    if (std::string error = builder.ApplyFile(*file); !error.empty()) return Result<Settings>::Fail(error);
  }
  if (std::string error = builder.ApplyEnvironment(environment); !error.empty()) return Result<Settings>::Fail(error);
  return builder.Finish();
}

}  // namespace tiptoe
