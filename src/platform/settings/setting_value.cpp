/*
 * Converts setting values between text and their typed form, and names the types for messages.
 * Parsing picks a reader by the requested type and yields nullopt on text that doesn't fit, so the
 * caller decides how to report it. Formatting goes through the JSON writer instead, so its output
 * for text is quoted and isn't meant to be parsed back here.
 */
#include "platform/settings/setting_value.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/json/json.h"

namespace tiptoe {
namespace {

// Folds ASCII letters only, independent of the locale; other bytes pass through unchanged.
std::string Lowered(std::string_view text) {
  std::string lowered(text);
  std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                 [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
  return lowered;
}

// Succeeds only if the number uses up the whole text: "12" gives 12, while "12x" stops at the x
// and is refused. from_chars skips no leading spaces, takes no '+', and reports overflow as an
// error.
template <typename T>
std::optional<T> ParseWhole(std::string_view text) {
  T parsed{};
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, parsed);
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return parsed;
}

std::optional<SettingValue> ParseBool(std::string_view text) {
  std::string lowered = Lowered(text);
  if (lowered == "true" || lowered == "1") return std::make_optional<SettingValue>(true);
  if (lowered == "false" || lowered == "0") return std::make_optional<SettingValue>(false);
  return std::nullopt;
}

}  // namespace

std::string_view SettingTypeName(SettingType type) {
  switch (type) {
    case SettingType::Text: return "text";
    case SettingType::Integer: return "integer";
    case SettingType::Number: return "number";
    case SettingType::Bool: return "bool";
  }
  return "text";
}

std::string_view SettingTypeExpectation(SettingType type) {
  switch (type) {
    case SettingType::Text: return "text";
    case SettingType::Integer: return "an integer";
    case SettingType::Number: return "a number";
    case SettingType::Bool: return "true or false";
  }
  return "text";
}

bool SettingValueHasType(const SettingValue& value, SettingType type) {
  // Relies on SettingType's enumerators having the same order as the alternatives of SettingValue;
  // reorder both together.
  return value.index() == static_cast<size_t>(type);
}

std::optional<SettingValue> ParseSettingText(std::string_view text, SettingType type) {
  switch (type) {
    case SettingType::Text: return std::make_optional<SettingValue>(std::string(text));
    case SettingType::Integer:
      if (auto parsed = ParseWhole<std::int64_t>(text)) return std::make_optional<SettingValue>(*parsed);
      return std::nullopt;
    case SettingType::Number:
      // from_chars also reads "inf" and "nan", so the finite check is what keeps them out.
      if (auto parsed = ParseWhole<double>(text); parsed && std::isfinite(*parsed)) return std::make_optional<SettingValue>(*parsed);
      return std::nullopt;
    case SettingType::Bool: return ParseBool(text);
  }
  return std::nullopt;
}

std::string FormatSettingValue(const SettingValue& value) {
  Json json;
  // Assigns whichever alternative is held, so the JSON value takes its type from the variant.
  std::visit([&](const auto& held) { json = held; }, value);
  // Text from the environment may be any bytes; a listing must not fail over it.
  return WriteJson(json);
}

}  // namespace tiptoe
