#pragma once
// The one way into JSON for every reader of outside data (scenes and templates, clips, settings,
// the store, data assets and saved records), so malformed input is treated the same everywhere:
// one wording for errors, one pointer escaping, and every exception of the JSON library caught
// in one place and turned into a value.
//
// `Json` is the game's own value: game code never sees the library the platform parses with.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/log/result.h"

namespace tiptoe {

// Whole numbers are Integer when they fit an int64, Unsigned only above that (up to 2^64 - 1), so
// that a stored counter of any size reads back as written.
enum class JsonKind { Null, Boolean, Integer, Unsigned, Floating, String, Array, Object };

class Json {
 public:
  using Array = std::vector<Json>;
  using Member = std::pair<std::string, Json>;
  // Members in insertion (file) order, so the first error reported is the first one in the file.
  using Object = std::vector<Member>;

  Json() = default;  // null
  Json(std::nullptr_t) {}
  Json(bool value) : value_(value) {}
  template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>)
  // Built in place, not assigned over a null: g++ 12 otherwise sees a string alternative "maybe
  // uninitialised" in the assignment once inlined under the sanitizers.
  Json(T value) : value_(Whole(value)) {}
  Json(double value) : value_(value) {}
  Json(float value) : value_(static_cast<double>(value)) {}
  Json(std::string value) : value_(std::move(value)) {}
  Json(std::string_view value) : value_(std::string(value)) {}
  Json(const char* value) : value_(std::string(value)) {}
  Json(Array elements) : value_(std::move(elements)) {}
  Json(Object members) : value_(std::move(members)) {}

  static Json object() { return Json(Object{}); }
  static Json array() { return Json(Array{}); }

  JsonKind kind() const { return static_cast<JsonKind>(value_.index()); }
  bool is_null() const { return kind() == JsonKind::Null; }
  bool is_boolean() const { return kind() == JsonKind::Boolean; }
  // Integer or Unsigned.
  bool is_integer() const { return kind() == JsonKind::Integer || kind() == JsonKind::Unsigned; }
  bool is_floating() const { return kind() == JsonKind::Floating; }
  bool is_number() const { return is_integer() || is_floating(); }
  bool is_string() const { return kind() == JsonKind::String; }
  bool is_array() const { return kind() == JsonKind::Array; }
  bool is_object() const { return kind() == JsonKind::Object; }

  // Typed reads. A read of the wrong kind is a fault of the caller (test the kind first) and
  // throws std::logic_error; so does an integer read of a whole number that does not fit.
  bool as_bool() const;
  std::int64_t as_int64() const;
  std::uint64_t as_uint64() const;
  double as_double() const;  // any number
  const std::string& as_string() const;
  const Array& elements() const;
  const Object& members() const;

  // Elements of an array, members of an object; 0 for any other value.
  std::size_t size() const;
  // The member named `key`, or nullptr when there is none or this is not an object.
  const Json* find(std::string_view key) const;
  Json* find(std::string_view key);
  // The member named `key` of an object, added as null at the end when missing.
  Json& operator[](std::string_view key);
  // Sets a member, kept in its place when it exists, else added at the end.
  Json& Set(std::string_view key, Json value);
  // Appends to an array.
  void push_back(Json element);

  bool operator==(const Json&) const = default;

 private:
  // The order of the alternatives is JsonKind's.
  using Value = std::variant<std::nullptr_t, bool, std::int64_t, std::uint64_t, double, std::string, Array, Object>;

  template <std::integral T>
  static Value Whole(T value) {
    if constexpr (std::signed_integral<T>) return Value(std::in_place_type<std::int64_t>, static_cast<std::int64_t>(value));
    else return WholeUnsigned(static_cast<std::uint64_t>(value));
  }
  static Value WholeUnsigned(std::uint64_t value);
  Object& MutableMembers();

  Value value_;
};

// Where a syntax error was found: line and column from 1; 0 when the fault has no one place.
struct JsonErrorPlace {
  std::size_t line = 0, column = 0;
  std::string reason;  // the error without the "not valid JSON" lead and the place
};

// Parses a whole document. Refused with one reason: "not valid JSON: line 3, column 14: …" for
// syntax errors and content after the document (a second value, junk, any NUL byte), "not valid
// JSON: a number is too large to read" (1e999), "not valid JSON: the text is not UTF-8". The
// reason never repeats the raw input. `place`, when given, receives the parts. A key given twice
// keeps its first place and its last value.
Result<Json> ParseJson(std::string_view text, JsonErrorPlace* place = nullptr);

// Compact JSON text of `value`. Text that is not UTF-8 (a name typed on another system, bytes from
// the environment) is written with replacement characters (U+FFFD), never refused. Floating
// numbers keep a fraction or exponent ("3.0", "1e+30") so they read back as floating.
std::string WriteJson(const Json& value);

// Its WriteJson text, for logs and test failures.
std::ostream& operator<<(std::ostream& out, const Json& value);

// "an array", "an object", "a boolean", "a number", "a floating-point number", "a string", "null".
std::string JsonKindName(JsonKind kind);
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
