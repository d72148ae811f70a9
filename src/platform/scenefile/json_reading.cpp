/*
 * Parses JSON text and words the errors met while reading it. Syntax errors get a line and column
 * worked out from the parser's byte offset. Later errors get a pointer that JsonPath extends and
 * its Scope objects cut back, which Cursor joins to the file name before throwing SceneFileError.
 */
#include "platform/scenefile/json_reading.h"

#include <algorithm>

namespace tiptoe::scenefile {
namespace {

// The text after "…column N: " in a parse error, i.e. what went wrong without the library's prefix.
std::string_view Reason(std::string_view what) {
  // A message without "column " comes back whole, which is what errors without a position rely on.
  const std::size_t column = what.find("column ");
  if (column == std::string_view::npos) return what;
  const std::size_t colon = what.find(": ", column);
  return colon == std::string_view::npos ? what : what.substr(colon + 2);
}

}  // namespace

std::string Located(std::string_view file, std::string_view pointer, std::string_view what) {
  std::string text(file);
  text += ": ";
  if (!pointer.empty()) {
    text += pointer;
    text += ": ";
  }
  text += what;
  return text;
}

Json ParseJson(std::string_view text, std::string_view file) {
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const Json::parse_error& e) {
    // byte is the 1-based position of the last character read.
    const std::size_t end = std::min<std::size_t>(e.byte > 0 ? e.byte - 1 : 0, text.size());
    std::size_t line = 1, lineStart = 0;
    for (std::size_t i = 0; i < end; ++i)
      if (text[i] == '\n') ++line, lineStart = i + 1;
    const std::size_t column = end - lineStart + 1;
    throw SceneFileError(std::string(file) + ":" + std::to_string(line) + ":" + std::to_string(column) +
                         ": JSON " + std::string(Reason(e.what())));
  } catch (const Json::exception& e) {
    // Number overflow and the like come without a position.
    throw SceneFileError(std::string(file) + ": not valid JSON: " + std::string(Reason(e.what())));
  }
}

std::string DescribeJson(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return value.get<bool>() ? "true" : "false";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: return "the number " + value.dump();
    case Json::value_t::string: {
      std::string text = value.get<std::string>();
      // The limit counts bytes: 41 or more become the first 37 plus three dots, 40 in all.
      if (text.size() > 40) text = text.substr(0, 37) + "...";
      return "a string (\"" + text + "\")";
    }
    case Json::value_t::array: return "an array of " + std::to_string(value.size());
    case Json::value_t::object: return "an object";
    default: return "binary data";
  }
}

JsonPath::Scope JsonPath::Key(std::string_view key) {
  const std::size_t keep = text_.size();
  text_ += '/';
  // Escaping keeps a slash inside a key from reading as a new level: "Hinge/active" is appended as
  // "/Hinge~1active".
  for (char c : key) {
    if (c == '~') text_ += "~0";
    else if (c == '/') text_ += "~1";
    else text_ += c;
  }
  // The Scope cuts the path back to its earlier length, so nested scopes must end in reverse
  // order.
  return Scope(*this, keep);
}

JsonPath::Scope JsonPath::Index(std::size_t index) {
  const std::size_t keep = text_.size();
  text_ += '/';
  text_ += std::to_string(index);
  return Scope(*this, keep);
}

// The message is built before the throw unwinds any Scope, so it holds the full path.
void Cursor::Fail(std::string_view what) const { throw SceneFileError(Located(fileName, path.str(), what)); }

void Cursor::Expected(std::string_view expected, const Json& value) const {
  Fail("expected " + std::string(expected) + ", got " + DescribeJson(value));
}

}  // namespace tiptoe::scenefile
