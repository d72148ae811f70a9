/*
 * Checks the conversions between setting values and text: environment text parsed into a wanted
 * type, values printed as JSON, and setting keys turned into environment variable names. All three
 * are plain function calls compared against tables or literals, with no state kept between cases.
 */
#include "platform/settings/setting_value.h"

#include <gtest/gtest.h>

#include "platform/settings/settings_environment.h"

namespace tiptoe {
namespace {

struct ParseCase {
  std::string text;
  SettingType type;
  // An empty optional means the text must be refused for this type.
  std::optional<SettingValue> expected;
};

TEST(SettingValue, EnvironmentTextParsesByTheSettingsType) {
  // The whole text has to fit the type, with nothing trimmed: " 4" and "4x" are refused, and "4.0"
  // is no integer. 9223372036854775807 is the largest 64-bit integer, so one more is refused
  // instead of wrapping, as is 1e999, which overflows a double. Empty text is a value for Text
  // alone.
  const std::vector<ParseCase> cases = {
      {"", SettingType::Text, SettingValue(std::string())},
      {" spaced out ", SettingType::Text, SettingValue(std::string(" spaced out "))},
      {"42", SettingType::Integer, SettingValue(std::int64_t{42})},
      {"-7", SettingType::Integer, SettingValue(std::int64_t{-7})},
      {"9223372036854775807", SettingType::Integer, SettingValue(std::int64_t{INT64_MAX})},
      {"9223372036854775808", SettingType::Integer, std::nullopt},
      {"4x", SettingType::Integer, std::nullopt},
      {"4.0", SettingType::Integer, std::nullopt},
      {" 4", SettingType::Integer, std::nullopt},
      {"", SettingType::Integer, std::nullopt},
      {"0.25", SettingType::Number, SettingValue(0.25)},
      {"-2", SettingType::Number, SettingValue(-2.0)},
      {"1e3", SettingType::Number, SettingValue(1000.0)},
      {"1e999", SettingType::Number, std::nullopt},
      {"inf", SettingType::Number, std::nullopt},
      {"nan", SettingType::Number, std::nullopt},
      {"0.5m", SettingType::Number, std::nullopt},
      {"", SettingType::Number, std::nullopt},
      {"true", SettingType::Bool, SettingValue(true)},
      {"FALSE", SettingType::Bool, SettingValue(false)},
      {"1", SettingType::Bool, SettingValue(true)},
      {"0", SettingType::Bool, SettingValue(false)},
      {"yes", SettingType::Bool, std::nullopt},
      {"", SettingType::Bool, std::nullopt},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE("'" + c.text + "' as " + std::string(SettingTypeName(c.type)));
    EXPECT_EQ(ParseSettingText(c.text, c.type), c.expected);
  }
}

TEST(SettingValue, ValuesAreShownAsJsonWouldWriteThem) {
  // 45.0 keeps its ".0", so a number stays distinct from an integer when shown.
  const std::vector<std::pair<SettingValue, std::string>> cases = {
      {std::string("rook"), "\"rook\""},
      {std::string(""), "\"\""},
      {std::string("say \"hi\""), "\"say \\\"hi\\\"\""},
      {std::string("\xff"), "\"\xEF\xBF\xBD\""},  // stray bytes from the environment show as U+FFFD
      {std::int64_t{-3}, "-3"},
      {0.3, "0.3"},
      {45.0, "45.0"},
      {true, "true"},
  };
  for (const auto& [value, shown] : cases) EXPECT_EQ(FormatSettingValue(value), shown);
}

TEST(SettingsEnvironment, VariableNamesAreTheUpperCasedKeyWithDotsAsDoubleUnderscores) {
  EXPECT_EQ(EnvironmentVariableFor("data_dir"), "TIPTOE_DATA_DIR");
  // A single underscore stays single and a dot becomes two, so "agent_radius" inside "navigation"
  // can be told from a deeper group.
  EXPECT_EQ(EnvironmentVariableFor("navigation.agent_radius"), "TIPTOE_NAVIGATION__AGENT_RADIUS");
  EXPECT_EQ(EnvironmentVariableFor("a.b2.c_d"), "TIPTOE_A__B2__C_D");
}

}  // namespace
}  // namespace tiptoe
