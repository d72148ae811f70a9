/*
 * Gives scene loading one way to report faults: each function here builds a message that starts
 * with the file name, and throws it as a SceneFileError or returns the text for the caller to
 * throw.
 */
#include "platform/scenefile/internal/json_reading.h"

namespace tiptoe::scenefile {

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
  JsonErrorPlace place;
  Result<Json> parsed = ::tiptoe::ParseJsonTree(text, &place);
  if (parsed) return std::move(*parsed);
  // A line of 0 means the parser reported no place, so its own message follows the file name
  // without LINE:COLUMN.
  if (place.line == 0) throw SceneFileError(std::string(file) + ": " + parsed.error());
  // Editors jump to "file:LINE:COLUMN".
  throw SceneFileError(std::string(file) + ":" + std::to_string(place.line) + ":" + std::to_string(place.column) +
                       ": JSON syntax error: " + place.reason);
}

void Cursor::Fail(std::string_view what) const { throw SceneFileError(Located(fileName, path.str(), what)); }

void Cursor::Expected(std::string_view expected, const Json& value) const {
  Fail("expected " + std::string(expected) + ", got " + DescribeJson(value));
}

}  // namespace tiptoe::scenefile
