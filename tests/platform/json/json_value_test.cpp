/*
 * Pins down the Json value type by building values in code or parsing them, then reading them
 * back, describing them or writing them out. The central rule is that a number keeps its kind:
 * whole and floating numbers differ in comparison, in access and in written text. Reads of the
 * wrong kind throw, while a failed parse comes back as a Result with an error. Tables of cases
 * carry most of the checks, with the input text traced so that a failure shows its case.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include "platform/json/json.h"

namespace tiptoe {
namespace {

// Members are written in the order they were first added, so "Zeta" stays in front though its
// value, and even the kind of its number, changes later.
TEST(JsonValue, ObjectsKeepTheirOrderAndAKeySetAgainKeepsItsPlace) {
  Json record = Json::object();
  record["Zeta"] = 1;
  record.Set("Alpha", "a");
  record["Mid"] = Json::array();
  record["Mid"].push_back(true);
  record.Set("Zeta", 2.5);
  EXPECT_EQ(WriteJson(record), R"({"Zeta":2.5,"Alpha":"a","Mid":[true]})");

  // A key written twice in a file keeps its first place and takes its last value.
  const Result<Json> parsed = ParseJson(R"({"b":1,"a":2,"b":3})");
  ASSERT_TRUE(parsed.ok());
  EXPECT_EQ(WriteJson(*parsed), R"({"b":3,"a":2})");
}

// A whole number is Integer if it fits a signed 64-bit value, Unsigned if it fits only the
// unsigned one, and Floating beyond that. The table sits on the borders, such as
// 9223372036854775807 and the number after it. A decimal point or an exponent makes a number
// Floating even when its value is whole, as with 3.0 and -1e2.
TEST(JsonValue, ParsedNumbersAndValuesHaveTheirKinds) {
  const struct {
    const char* text;
    JsonKind kind;
    const char* description;
  } cases[] = {
      {"null", JsonKind::Null, "null"},
      {"false", JsonKind::Boolean, "false"},
      {"0", JsonKind::Integer, "the number 0"},
      {"-9223372036854775808", JsonKind::Integer, "the number -9223372036854775808"},
      {"9223372036854775807", JsonKind::Integer, "the number 9223372036854775807"},
      {"9223372036854775808", JsonKind::Unsigned, "the number 9223372036854775808"},
      {"18446744073709551615", JsonKind::Unsigned, "the number 18446744073709551615"},
      {"3.0", JsonKind::Floating, "the number 3"},
      {"-1e2", JsonKind::Floating, "the number -100"},
      {"18446744073709551616", JsonKind::Floating, "the number 1.84467e+19"},
      {"\"fast\"", JsonKind::String, "a string (\"fast\")"},
      {"[1,[2]]", JsonKind::Array, "an array of 2"},
      {"{\"a\":{}}", JsonKind::Object, "an object"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const Result<Json> parsed = ParseJson(c.text);
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    EXPECT_EQ(parsed->kind(), c.kind);
    // Integer and Unsigned both count as whole numbers, so code that needs a signed value can't
    // rely on is_integer alone.
    EXPECT_EQ(parsed->is_integer(), c.kind == JsonKind::Integer || c.kind == JsonKind::Unsigned);
    EXPECT_EQ(parsed->is_number(), parsed->is_integer() || c.kind == JsonKind::Floating);
    EXPECT_EQ(DescribeJson(*parsed), c.description);
  }
  // Built values take the same kinds as parsed ones.
  EXPECT_EQ(Json(7u).kind(), JsonKind::Integer);
  // The size of the value decides, not the C++ type: 7u above is an Integer, and only values past
  // the signed range become Unsigned.
  EXPECT_EQ(Json(std::numeric_limits<std::uint64_t>::max()).kind(), JsonKind::Unsigned);
  EXPECT_EQ(Json(2.5f).kind(), JsonKind::Floating);
  EXPECT_EQ(Json(std::string("x")), Json("x"));
}

TEST(JsonValue, WholeAndFloatingNumbersStayApartInReadsAndWrites) {
  EXPECT_EQ(WriteJson(Json(3)), "3");
  // The ".0" is kept so that the text parses back as Floating; a plain "3" would return as an
  // Integer and no longer compare equal.
  EXPECT_EQ(WriteJson(Json(3.0)), "3.0");
  EXPECT_NE(Json(3), Json(3.0));
  EXPECT_EQ(Json(3).as_double(), 3.0);
  EXPECT_EQ(Json(std::numeric_limits<std::uint64_t>::max()).as_uint64(), std::numeric_limits<std::uint64_t>::max());
  EXPECT_EQ(Json(5).as_uint64(), 5u);
  // A floating number is refused as an integer even when it is whole, and so are values outside
  // the range asked for. The other direction is allowed: Json(3) reads as a double.
  EXPECT_THROW((void)Json(3.0).as_int64(), std::logic_error);
  EXPECT_THROW((void)Json(std::numeric_limits<std::uint64_t>::max()).as_int64(), std::logic_error);
  EXPECT_THROW((void)Json(-1).as_uint64(), std::logic_error);
  EXPECT_THROW((void)Json("3").as_double(), std::logic_error);
}

TEST(JsonValue, FindAnswersOnlyForMembersThatAreThere) {
  const Result<Json> parsed = ParseJson(R"({"name":"Sam","none":null})");
  ASSERT_TRUE(parsed.ok());
  ASSERT_NE(parsed->find("name"), nullptr);
  EXPECT_EQ(parsed->find("name")->as_string(), "Sam");
  // A member that holds null is found, which sets it apart from a missing one, for which the
  // pointer itself is null.
  ASSERT_NE(parsed->find("none"), nullptr);
  EXPECT_TRUE(parsed->find("none")->is_null());
  EXPECT_EQ(parsed->find("Name"), nullptr);
  // Asking a string or an array for a member is no error and simply finds nothing.
  EXPECT_EQ(Json("name").find("name"), nullptr);
  EXPECT_EQ(Json::array().find("0"), nullptr);
  Json text = "not an object";
  // Writing is stricter than looking up: a string isn't turned into an object or an array, it
  // throws.
  EXPECT_THROW(text["key"] = 1, std::logic_error);
  EXPECT_THROW(text.push_back(1), std::logic_error);
}

TEST(JsonValue, DocumentsReadAndWriteBackAsTheyWere) {
  const struct {
    const char* text;
    const char* written;  // nullptr: the text itself
  } cases[] = {
      {R"({"Cash":900,"Coins":-3,"LevelCompleted":0,"PlayerName":null,"SetPlayerName":true,"TotalScores":12})", nullptr},
      {R"({"big":18446744073709551615,"least":-9223372036854775808,"f":[0.1,1e+30,-2.5e-07]})", nullptr},
      {"[\"żółw ☃ 𝄞\",\"tab\\t quote\\\" back\\\\ \\u0001\"]", nullptr},
      {R"(["\u00e9\ud834\udd1e\/"])", "[\"é𝄞/\"]"},
      {" { \"a\" : [ ] ,\n \"b\" : { } } ", R"({"a":[],"b":{}})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const Result<Json> parsed = ParseJson(c.text);
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    const std::string written = WriteJson(*parsed);
    EXPECT_EQ(written, c.written ? c.written : c.text);
    const Result<Json> again = ParseJson(written);
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(*again, *parsed);
  }
}

TEST(JsonValue, DocumentsNestedBeyondAThousandLevelsAreRefused) {
  // Depth 2 gives "[[]]", so the text is well formed at every depth and only the nesting can be
  // refused.
  auto nested = [](std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  EXPECT_TRUE(ParseJson(nested(1000)).ok());
  JsonErrorPlace place;
  const Result<Json> deep = ParseJson(nested(1001), &place);
  EXPECT_EQ(deep.error(), "not valid JSON: nested deeper than 1000 arrays and objects");
  // This refusal carries a reason but no position, so the line is 0.
  EXPECT_EQ(place.line, 0u);
  EXPECT_EQ(place.reason, "nested deeper than 1000 arrays and objects");
}

}  // namespace
}  // namespace tiptoe
