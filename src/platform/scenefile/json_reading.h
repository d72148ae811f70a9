#pragma once
// Reading scene and template JSON with errors that say where: the file, then the line and column
// (for syntax errors) or the JSON path of the value at fault.

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <string_view>

namespace tiptoe::scenefile {

// File order is kept, so the first error reported is the first one in the file.
using Json = nlohmann::ordered_json;

// The one error a load reports; thrown inside the loader only and returned as a value outside.
class SceneFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// "file: /json/path: what" (or "file: what" for the document itself).
std::string Located(std::string_view file, std::string_view pointer, std::string_view what);

// Parses text; a syntax error throws "file:LINE:COLUMN: JSON syntax error …".
Json ParseJson(std::string_view text, std::string_view file);

// Describes a value for "expected …, got …": "a string (\"fast\")", "the number 2.5", "null"…
std::string DescribeJson(const Json& value);

// A JSON pointer (RFC 6901) grown and shrunk as the reader walks into and out of values.
class JsonPath {
 public:
  class Scope {
   public:
    Scope(JsonPath& path, std::size_t keep) : path_(path), keep_(keep) {}
    ~Scope() { path_.text_.resize(keep_); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    JsonPath& path_;
    std::size_t keep_;
  };

  [[nodiscard]] Scope Key(std::string_view key);
  [[nodiscard]] Scope Index(std::size_t index);
  const std::string& str() const { return text_; }

 private:
  std::string text_;
};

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
