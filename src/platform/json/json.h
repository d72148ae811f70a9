#pragma once
// The one way into JSON for every reader of outside data (scenes and templates, clips, settings,
// the store, data assets and saved records), so malformed input is treated the same everywhere:
// one wording for errors, one pointer escaping, and every exception of the JSON library caught
// here and turned into a value.

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/log/result.h"

namespace tiptoe {

// Objects keep their file order, so the first error reported is the first one in the file.
using Json = nlohmann::ordered_json;

// Where a syntax error was found: line and column from 1; 0 when the fault has no one place.
struct JsonErrorPlace {
  std::size_t line = 0, column = 0;
  std::string reason;  // the error without the "not valid JSON" lead and the place
};

// Parses a whole document. Refused with one reason: "not valid JSON: line 3, column 14: …" for
// syntax errors and content after the document (a second value, junk, any NUL byte), "not valid
// JSON: a number is too large to read" (1e999), "not valid JSON: the text is not UTF-8". The
// reason never repeats the raw input. `place`, when given, receives the parts.
Result<Json> ParseJson(std::string_view text, JsonErrorPlace* place = nullptr);

// Compact JSON text of `value`. Text that is not UTF-8 (a name typed on another system, bytes from
// the environment) is written with replacement characters (U+FFFD), never refused.
std::string WriteJson(const Json& value);

// "an array", "an object", "a boolean", "a number", "a floating-point number", "a string", "null".
std::string JsonKindName(const Json& value);
// A value for "expected …, got …": "a string (\"fast\")", "the number 2.5", "true", "null",
// "an array of 3", "an object"; long strings are cut (see CutForMessage).
std::string DescribeJson(const Json& value);

// At most `limit` bytes of `text` for an error line, cut on a UTF-8 character boundary and marked
// with "…" when cut.
std::string CutForMessage(std::string_view text, std::size_t limit = 40);

// A JSON pointer (RFC 6901) grown and shrunk as a reader walks into and out of values.
class JsonPointer {
 public:
  class Scope {
   public:
    Scope(JsonPointer& pointer, std::size_t keep) : pointer_(pointer), keep_(keep) {}
    ~Scope() { pointer_.text_.resize(keep_); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    JsonPointer& pointer_;
    std::size_t keep_;
  };

  [[nodiscard]] Scope Key(std::string_view key);
  [[nodiscard]] Scope Index(std::size_t index);
  const std::string& str() const { return text_; }

  // One key appended to a pointer's text: "/a~1b" for the key "a/b" below "".
  static std::string Append(std::string_view pointer, std::string_view key);

 private:
  std::string text_;
};

// A number as an error line shows it: 3000000000, 0.35, 1e+30 (whole numbers below 1e15 in full,
// others to 6 significant digits, never 309 of them).
std::string ReadableNumber(double value);

}  // namespace tiptoe
