#pragma once
// The JSON library's own value, for the platform's readers of large or nested files (scenes and
// templates, settings, clips, the store, the backend's answers): they walk the parsed tree in
// place instead of copying it into a `Json`. Game code never includes this header; it is the
// platform's only way to the library, so its exceptions are still caught in one place.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/json/json.h"
#include "platform/log/result.h"

namespace tiptoe {

// Objects keep their file order, like Json's.
using JsonTree = nlohmann::ordered_json;

// ParseJson's contract and wording, for the library's value.
Result<JsonTree> ParseJsonTree(std::string_view text, JsonErrorPlace* place = nullptr);
// WriteJson's contract, for the library's value.
std::string WriteJsonTree(const JsonTree& value);

JsonKind KindOf(const JsonTree& value);
std::string JsonKindName(const JsonTree& value);
std::string DescribeJson(const JsonTree& value);

}  // namespace tiptoe
