/*
 * Holds the settings as a list sorted by key and answers typed lookups from it. Each getter goes
 * through FindTyped, which reports an unknown key or a wrong type, and falls back to an empty or
 * zero value if the report returns. Describe walks the same list to print values with their
 * sources, masking secrets.
 */
#include "platform/log/check.h"
#include "platform/settings/settings.h"

#include <algorithm>

#include "platform/log/debug_log.h"
#include "platform/settings/setting_value.h"

namespace tiptoe {
namespace {

// Logs first because the check's own text is fixed and names neither the key nor the types.
void ReportMisuse(const std::string& message) {
  Debug::LogError(message);
  TIPTOE_VERIFY(false, "Settings getter misused; see the error above");
}

}  // namespace

std::string_view SettingSourceName(SettingSource source) {
  switch (source) {
    case SettingSource::Default: return "default";
    case SettingSource::File: return "file";
    case SettingSource::Environment: return "environment";
  }
  return "default";
}

// Find's binary search depends on this order. Keys should be unique: the sort isn't stable, so
// which of two equal keys is found is unspecified.
Settings::Settings(std::vector<SettingEntry> entries) : entries_(std::move(entries)) {
  std::sort(entries_.begin(), entries_.end(),
            [](const SettingEntry& a, const SettingEntry& b) { return a.definition.key < b.definition.key; });
}

const SettingEntry* Settings::Find(std::string_view key) const {
  auto found = std::lower_bound(entries_.begin(), entries_.end(), key,
                                [](const SettingEntry& entry, std::string_view k) { return entry.definition.key < k; });
  // lower_bound gives the first key not less than the one sought: looking for "b" among "a" and
  // "c" lands on "c", so equality must still be tested.
  if (found == entries_.end() || found->definition.key != key) return nullptr;
  return &*found;
}

// Checks the type declared in the definition, not the alternative held in the value. The two must
// agree, or std::get in the getters throws.
const SettingEntry* Settings::FindTyped(std::string_view key, SettingType type) const {
  const SettingEntry* entry = Find(key);
  if (entry == nullptr) {
    ReportMisuse("Settings: no setting '" + std::string(key) + "' exists; add it to the settings schema");
    return nullptr;
  }
  if (entry->definition.type != type) {
    ReportMisuse("Settings: '" + std::string(key) + "' has type " + std::string(SettingTypeName(entry->definition.type)) +
                 " but was read as " + std::string(SettingTypeName(type)));
    return nullptr;
  }
  return entry;
}

const std::string& Settings::GetString(std::string_view key) const {
  // Static because the getter returns a reference, which must stay valid after the call.
  static const std::string kEmpty;
  const SettingEntry* entry = FindTyped(key, SettingType::Text);
  return entry ? std::get<std::string>(entry->value) : kEmpty;
}

std::int64_t Settings::GetInt(std::string_view key) const {
  const SettingEntry* entry = FindTyped(key, SettingType::Integer);
  return entry ? std::get<std::int64_t>(entry->value) : 0;
}

float Settings::GetFloat(std::string_view key) const {
  const SettingEntry* entry = FindTyped(key, SettingType::Number);
  // Stored as double; narrowing to float can lose precision.
  return entry ? static_cast<float>(std::get<double>(entry->value)) : 0.0f;
}

bool Settings::GetBool(std::string_view key) const {
  const SettingEntry* entry = FindTyped(key, SettingType::Bool);
  return entry ? std::get<bool>(entry->value) : false;
}

// Masks by the definition's secret flag, whatever the value, so even an empty secret shows as
// "***".
std::string Settings::DisplayValue(const SettingEntry& entry) {
  return entry.definition.secret ? "***" : FormatSettingValue(entry.value);
}

std::string Settings::Describe() const {
  std::string text;
  for (const SettingEntry& entry : entries_) {
    // A line reads like: key = 0.3 (file origin): description. With an empty origin, only the
    // source name stands in the brackets.
    text += entry.definition.key + " = " + DisplayValue(entry) + " (" + std::string(SettingSourceName(entry.source));
    if (!entry.origin.empty()) text += " " + entry.origin;
    text += "): " + entry.definition.description + "\n";
  }
  return text;
}

}  // namespace tiptoe
