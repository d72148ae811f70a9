/*
 * Checks that WriteJson adds no spaces, keeps member order and always yields parseable text.
 */
#include "platform/json/json.h"

#include <gtest/gtest.h>

namespace tiptoe {
namespace {

TEST(WriteJson, WritesCompactTextInTheObjectsOwnOrder) {
  Json record = Json::object();
  record["Name"] = "Sam";
  record["Cash"] = 900;
  record["Flag"] = nullptr;
  EXPECT_EQ(WriteJson(record), R"({"Name":"Sam","Cash":900,"Flag":null})");
}

TEST(WriteJson, TextThatIsNotUtf8IsWrittenWithReplacementCharactersAndReadsBack) {
  // 0xC3 needs a continuation byte and 0x28 isn't one, so only 0xC3 is replaced and "(" stays.
  const Json name = std::string("Bo\xC3\x28 \xFF!");
  const std::string written = WriteJson(name);
  EXPECT_EQ(written, "\"Bo\xEF\xBF\xBD( \xEF\xBF\xBD!\"");
  EXPECT_TRUE(ParseJson(written).ok());
}

}  // namespace
}  // namespace tiptoe
