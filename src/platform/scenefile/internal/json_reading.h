#pragma once
// Reading scene and template JSON with errors that say where: the file, then the line and column
// (for syntax errors) or the JSON path of the value at fault.

#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/json/internal/json_tree.h"

namespace tiptoe::scenefile {

using ::tiptoe::DescribeJson;
using Json = ::tiptoe::JsonTree;
using JsonPath = ::tiptoe::JsonPointer;

// The one error a load reports; thrown inside the loader only and returned as a value outside.
class SceneFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// "file: /json/path: what" (or "file: what" for the document itself).
std::string Located(std::string_view file, std::string_view pointer, std::string_view what);

// Parses text; any fault throws "file:LINE:COLUMN: JSON syntax error: …" or "file: not valid
// JSON: …".
Json ParseJson(std::string_view text, std::string_view file);

// Where a reader is: the file and the path in it.
struct Cursor {
  int file = 0;  // index into the load's file names
  std::string fileName;
  JsonPath path;

  [[noreturn]] void Fail(std::string_view what) const;
  // Throws "expected <expected>, got <what value is>".
  [[noreturn]] void Expected(std::string_view expected, const Json& value) const;
};

}  // namespace tiptoe::scenefile
