#pragma once
// The effective settings of this run: every known key with its value and where that value came from.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/settings/settings_schema.h"

namespace tiptoe {

enum class SettingSource { Default, File, Environment };

// Returns: "default", "file" or "environment".
std::string_view SettingSourceName(SettingSource source);

struct SettingEntry {
  SettingDefinition definition;
  SettingValue value;  // Holds the alternative matching definition.type.
  SettingSource source = SettingSource::Default;
  std::string origin;  // The file path or environment variable that set the value; empty for defaults.
};

// Immutable once built; the loader (LoadSettings) is the usual way to get one.
//
// Asking for a key the schema lacks, or with a getter of the wrong type, is a programming error: it
// logs an error and asserts. Where asserts are compiled out, the getter then returns an empty string,
// zero or false so the game can carry on.
class Settings {
 public:
  // Takes: one entry per key, each value of its definition's type, keys unique.
  explicit Settings(std::vector<SettingEntry> entries);

  const std::string& GetString(std::string_view key) const;
  std::int64_t GetInt(std::string_view key) const;
  float GetFloat(std::string_view key) const;
  bool GetBool(std::string_view key) const;

  bool Has(std::string_view key) const { return Find(key) != nullptr; }

  // Returns: every entry, sorted by key.
  const std::vector<SettingEntry>& Entries() const { return entries_; }

  // Returns: the value as listings show it, "***" for secret settings (see FormatSettingValue).
  static std::string DisplayValue(const SettingEntry& entry);

  // Returns: one line per key, sorted by key, for --help output or a start-up log:
  //   key = value (source[ origin]): description
  // Secret values are masked as "***"; the source still tells whether one was supplied.
  std::string Describe() const;

 private:
  const SettingEntry* Find(std::string_view key) const;
  const SettingEntry* FindTyped(std::string_view key, SettingType type) const;

  std::vector<SettingEntry> entries_;
};

}  // namespace tiptoe
