#pragma once
// Turning setting values into text and back, as deployers write them in environment variables and
// as listings show them.

#include <optional>
#include <string>
#include <string_view>

#include "platform/settings/settings_schema.h"

namespace tiptoe {

// Returns: "text", "integer", "number" or "bool".
std::string_view SettingTypeName(SettingType type);

// Returns: what a value of the type must look like, for error messages: "an integer", "true or false"…
std::string_view SettingTypeExpectation(SettingType type);

// Returns: whether `value` holds the alternative that `type` calls for.
bool SettingValueHasType(const SettingValue& value, SettingType type);

// Reads a value of `type` from the whole of `text`, as given in an environment variable.
// Text: taken as is, even when empty. Integer: decimal digits with an optional leading '-', within
// the int64 range. Number: a finite decimal or exponent form ("0.3", "-2", "1e3"). Bool: "true",
// "false", "1" or "0", in any letter case.
// Returns: the value, or nullopt when the text does not fit the type. Surrounding spaces do not fit.
std::optional<SettingValue> ParseSettingText(std::string_view text, SettingType type);

// Returns: the value as JSON would write it: text quoted and escaped, numbers in their shortest exact
// form with a decimal point ("0.3", "45.0"), bools as true/false.
std::string FormatSettingValue(const SettingValue& value);

}  // namespace tiptoe
