/*
 * Reads and edits a JSON value held as a variant. The typed reads and the in-place edits throw
 * std::logic_error when the value holds another kind, while size and the find overloads answer 0
 * or null instead. Object members sit in a sequence searched from the front, so lookup takes
 * linear time and new keys go at the end.
 */
#include "platform/json/json.h"

#include <limits>
#include <stdexcept>

namespace tiptoe {
namespace {

[[noreturn]] void WrongKind(const Json& value, const char* wanted) {
  throw std::logic_error("a JSON read of " + std::string(wanted) + " from " + JsonKindName(value));
}

constexpr auto kInt64Max = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());

}  // namespace

// Keeps one form per number: up to 2^63 - 1 it is stored signed, so 5 is an int64, and only 2^63
// and above stay unsigned. The integer reads below rely on this.
Json::Value Json::WholeUnsigned(std::uint64_t value) {
  if (value <= kInt64Max) return Value(std::in_place_type<std::int64_t>, static_cast<std::int64_t>(value));
  return Value(std::in_place_type<std::uint64_t>, value);
}

bool Json::as_bool() const {
  if (const bool* held = std::get_if<bool>(&value_)) return *held;
  WrongKind(*this, "a boolean");
}

std::int64_t Json::as_int64() const {
  if (const std::int64_t* held = std::get_if<std::int64_t>(&value_)) return *held;
  // An integer that reaches this line is held unsigned, hence the separate wording.
  WrongKind(*this, is_integer() ? "a whole number below 2^63" : "a whole number");
}

std::uint64_t Json::as_uint64() const {
  if (const std::uint64_t* held = std::get_if<std::uint64_t>(&value_)) return *held;
  // Small whole numbers are held signed, so they are accepted here too; -1 falls through and
  // throws.
  if (const std::int64_t* held = std::get_if<std::int64_t>(&value_); held && *held >= 0)
    return static_cast<std::uint64_t>(*held);
  WrongKind(*this, "a whole number from 0");
}

double Json::as_double() const {
  switch (kind()) {
    // Integers beyond 2^53 may be rounded to the nearest double.
    case JsonKind::Integer: return static_cast<double>(std::get<std::int64_t>(value_));
    case JsonKind::Unsigned: return static_cast<double>(std::get<std::uint64_t>(value_));
    case JsonKind::Floating: return std::get<double>(value_);
    default: WrongKind(*this, "a number");
  }
}

const std::string& Json::as_string() const {
  if (const std::string* held = std::get_if<std::string>(&value_)) return *held;
  WrongKind(*this, "a string");
}

const Json::Array& Json::elements() const {
  if (const Array* held = std::get_if<Array>(&value_)) return *held;
  WrongKind(*this, "an array");
}

const Json::Object& Json::members() const {
  if (const Object* held = std::get_if<Object>(&value_)) return *held;
  WrongKind(*this, "an object");
}

Json::Object& Json::MutableMembers() {
  if (Object* held = std::get_if<Object>(&value_)) return *held;
  WrongKind(*this, "an object");
}

std::size_t Json::size() const {
  if (const Array* held = std::get_if<Array>(&value_)) return held->size();
  if (const Object* held = std::get_if<Object>(&value_)) return held->size();
  return 0;
}

const Json* Json::find(std::string_view key) const {
  const Object* held = std::get_if<Object>(&value_);
  if (!held) return nullptr;
  // With duplicate keys the first one wins, as in operator[].
  for (const auto& [name, value] : *held)
    if (name == key) return &value;
  return nullptr;
}

Json* Json::find(std::string_view key) { return const_cast<Json*>(std::as_const(*this).find(key)); }

Json& Json::operator[](std::string_view key) {
  Object& held = MutableMembers();
  for (auto& [name, value] : held)
    if (name == key) return value;
  // A missing key is added holding a default Json, so even a lookup can grow the object; use find
  // to test for presence.
  return held.emplace_back(std::string(key), Json()).second;
}

Json& Json::Set(std::string_view key, Json value) { return (*this)[key] = std::move(value); }

void Json::push_back(Json element) {
  Array* held = std::get_if<Array>(&value_);
  if (!held) WrongKind(*this, "an array");
  held->push_back(std::move(element));
}

}  // namespace tiptoe
