#pragma once
// The settings a deployer may change without rebuilding the game, and what each one means.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tiptoe {

enum class SettingType { Text, Integer, Number, Bool };

// The alternatives line up with SettingType: Text holds a string, Integer an int64, Number a double.
using SettingValue = std::variant<std::string, std::int64_t, double, bool>;

// The values a number or integer setting accepts, both ends included.
struct SettingRange {
  double min = 0, max = 0;
};

struct SettingDefinition {
  // Lower-case words of letters, digits and single underscores, joined by dots: "navigation.agent_radius".
  std::string key;
  SettingType type = SettingType::Text;
  // Must hold the alternative matching `type`; write 45.0, not 45, for a Number.
  SettingValue defaultValue;
  std::string description;  // One line, shown in listings of the effective settings.
  // Secret values (passwords, tokens) are shown as "***" in listings and never appear in errors.
  bool secret = false;
  // Required for Integer and Number settings: files and the environment are refused outside it.
  std::optional<SettingRange> range = std::nullopt;
};

using SettingsSchema = std::vector<SettingDefinition>;

// Returns: every setting the game knows, with defaults that work offline with no settings file.
const SettingsSchema& GameSettingsSchema();

}  // namespace tiptoe
