/*
 * Turns parse errors and value kinds of the JSON library into wording for messages, keeping the
 * error's line and column but not the text last read.
 */
#include "platform/json/json_messages.h"

namespace tiptoe {

using Json = nlohmann::json;

std::string DescribeJsonParseError(const Json::parse_error& error) {
  std::string message = error.what();
  if (size_t idEnd = message.find("] "); message.starts_with("[json.") && idEnd != std::string::npos) {
    message.erase(0, idEnd + 2);
  }
  if (size_t lastRead = message.find("; last read: '"); lastRead != std::string::npos) {
    size_t expected = message.find("'; expected ", lastRead);
    // Erases through the closing quote, so "; expected …" stays; with no expectation, the rest of
    // the message goes.
    message.erase(lastRead, expected == std::string::npos ? std::string::npos : expected + 1 - lastRead);
  }
  return message;
}

std::string JsonKindName(const Json& value) {
  switch (value.type()) {
    case Json::value_t::array: return "an array";
    case Json::value_t::object: return "an object";
    case Json::value_t::boolean: return "a boolean";
    case Json::value_t::number_float: return "a floating-point number";
    case Json::value_t::null: return "null";
    // Strings and integers land here and take the library's name, as in "a string".
    default: return std::string("a ") + value.type_name();
  }
}

}  // namespace tiptoe
