#pragma once
// Wording for what is wrong in a JSON file, shared by every reader of settings, saves and content.

#include <string>

#include <nlohmann/json.hpp>

namespace tiptoe {

// The parser's message without its internal id and without the raw text it last read: the
// position and the expectation are what help, and the raw text could be a secret or a value the
// player would not want in a log.
std::string DescribeJsonParseError(const nlohmann::json::parse_error& error);

// "an array", "an object", "a boolean", "a floating-point number", "a string", "null"…
std::string JsonKindName(const nlohmann::json& value);

}  // namespace tiptoe
