/*
 * Converts between the game's Json and the library's tree, and words JSON values for messages.
 * Parsing goes from text to tree to a depth-checked copy, and writing builds a tree from the Json
 * and hands it to WriteJsonTree. The descriptions of library values reuse the Json ones, so both
 * report the same wording.
 */
#include "platform/json/json.h"

#include <cmath>
#include <cstdio>
#include <ostream>

#include "platform/json/internal/json_tree.h"

namespace tiptoe {
namespace {

// Deeper documents are refused rather than copied: the copy, like a Json's destructor, walks
// one level per call.
constexpr int kMaxJsonDepth = 1000;

// Copies a parsed tree into a Json; false when it nests deeper than kMaxJsonDepth.
bool CopyTree(const JsonTree& tree, Json& into, int depth) {
  if (tree.is_array()) {
    // The outermost container has depth 0, so 1000 nested containers pass and the one inside them
    // is refused. Scalars do not count as a level.
    if (depth == kMaxJsonDepth) return false;
    // The slots start as nulls and are filled in place, so the recursion writes straight into the
    // final elements.
    Json::Array elements(tree.size());
    for (std::size_t i = 0; i < elements.size(); ++i)
      if (!CopyTree(tree[i], elements[i], depth + 1)) return false;
    into = Json(std::move(elements));
    return true;
  }
  if (tree.is_object()) {
    if (depth == kMaxJsonDepth) return false;
    Json::Object members;
    members.reserve(tree.size());
    for (auto member = tree.begin(); member != tree.end(); ++member) {
      members.emplace_back(member.key(), Json());
      if (!CopyTree(member.value(), members.back().second, depth + 1)) return false;
    }
    into = Json(std::move(members));
    return true;
  }
  switch (tree.type()) {
    case JsonTree::value_t::boolean: into = tree.get<bool>(); break;
    case JsonTree::value_t::number_integer: into = tree.get<std::int64_t>(); break;
    // The library's parser tags non-negative whole numbers as unsigned, so a plain 5 arrives here;
    // the Json constructor then settles whether it is Integer or Unsigned.
    case JsonTree::value_t::number_unsigned: into = tree.get<std::uint64_t>(); break;
    case JsonTree::value_t::number_float: into = tree.get<double>(); break;
    case JsonTree::value_t::string: into = tree.get_ref<const std::string&>(); break;
    // Null ends up here, as does any library kind with no Json counterpart.
    default: into = Json(); break;
  }
  return true;
}

JsonTree TreeOf(const Json& value) {
  // The read in each case matches the kind just tested, so the typed reads do not throw.
  switch (value.kind()) {
    case JsonKind::Null: return nullptr;
    case JsonKind::Boolean: return value.as_bool();
    case JsonKind::Integer: return value.as_int64();
    case JsonKind::Unsigned: return value.as_uint64();
    case JsonKind::Floating: return value.as_double();
    case JsonKind::String: return value.as_string();
    case JsonKind::Array: {
      JsonTree tree = JsonTree::array();
      for (const Json& element : value.elements()) tree.push_back(TreeOf(element));
      return tree;
    }
    case JsonKind::Object: {
      JsonTree tree = JsonTree::object();
      // Assigning by key keeps member order; if the Json holds a key twice, the first place and
      // the last value remain.
      for (const auto& [key, member] : value.members()) tree[key] = TreeOf(member);
      return tree;
    }
  }
  return nullptr;
}

std::string ArrayOf(std::size_t size) { return "an array of " + std::to_string(size); }

}  // namespace

Result<Json> ParseJson(std::string_view text, JsonErrorPlace* place) {
  Result<JsonTree> tree = ParseJsonTree(text, place);
  if (!tree) return Result<Json>::Fail(tree.error());
  Json value;
  if (!CopyTree(*tree, value, 0)) {
    const std::string reason = "nested deeper than " + std::to_string(kMaxJsonDepth) + " arrays and objects";
    // Line and column stay 0, because the depth is checked on the finished tree, which no longer
    // knows text positions.
    if (place) *place = JsonErrorPlace{.reason = reason};
    return Result<Json>::Fail("not valid JSON: " + reason);
  }
  return value;
}

std::string WriteJson(const Json& value) { return WriteJsonTree(TreeOf(value)); }

std::ostream& operator<<(std::ostream& out, const Json& value) { return out << WriteJson(value); }

std::string JsonKindName(JsonKind kind) {
  switch (kind) {
    case JsonKind::Array: return "an array";
    case JsonKind::Object: return "an object";
    case JsonKind::Boolean: return "a boolean";
    // Both whole kinds share one name: the split is about storage and means nothing to someone
    // reading an error.
    case JsonKind::Integer:
    case JsonKind::Unsigned: return "a number";
    case JsonKind::Floating: return "a floating-point number";
    case JsonKind::String: return "a string";
    case JsonKind::Null: return "null";
  }
  return "null";
}

std::string JsonKindName(const Json& value) { return JsonKindName(value.kind()); }
std::string JsonKindName(const JsonTree& value) { return JsonKindName(KindOf(value)); }

std::string DescribeJson(const Json& value) {
  switch (value.kind()) {
    case JsonKind::Null: return "null";
    case JsonKind::Boolean: return value.as_bool() ? "true" : "false";
    case JsonKind::Integer: return "the number " + std::to_string(value.as_int64());
    case JsonKind::Unsigned: return "the number " + std::to_string(value.as_uint64());
    case JsonKind::Floating: return "the number " + ReadableNumber(value.as_double());
    case JsonKind::String: return "a string (\"" + CutForMessage(value.as_string()) + "\")";
    case JsonKind::Array: return ArrayOf(value.size());
    case JsonKind::Object: return "an object";
  }
  return "null";
}

std::string DescribeJson(const JsonTree& value) {
  // A container is described by its kind and size: no need to copy it.
  if (value.is_array()) return ArrayOf(value.size());
  if (value.is_object()) return DescribeJson(Json::object());
  Json scalar;
  // The result can be ignored: containers have returned above, and a scalar cannot exceed the
  // depth limit.
  CopyTree(value, scalar, 0);
  return DescribeJson(scalar);
}

std::string CutForMessage(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return std::string(text);
  std::size_t cut = limit;
  // Back off continuation bytes (10xxxxxx) so that no character is split.
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return std::string(text.substr(0, cut)) + "…";
}

JsonPointer::Scope JsonPointer::Key(std::string_view key) {
  // The returned Scope cuts the text back to this length when destroyed, so scopes must end
  // innermost first and must not outlive the pointer.
  const std::size_t keep = text_.size();
  text_ = Append(text_, key);
  return Scope(*this, keep);
}

JsonPointer::Scope JsonPointer::Index(std::size_t index) {
  const std::size_t keep = text_.size();
  text_ += '/';
  text_ += std::to_string(index);
  return Scope(*this, keep);
}

std::string JsonPointer::Append(std::string_view pointer, std::string_view key) {
  std::string text(pointer);
  text += '/';
  for (char c : key) {
    // Escaping in a single pass keeps the tilde of a new "~1" from being escaped again: "a~/b"
    // becomes "a~0~1b".
    if (c == '~') text += "~0";
    else if (c == '/') text += "~1";
    else text += c;
  }
  return text;
}

std::string ReadableNumber(double value) {
  // Large enough for both formats: the first prints at most 15 digits and a sign, the second six
  // digits with sign, point and exponent. So 1e15 itself already prints as 1e+15, and infinities
  // and NaN take the second format too.
  char buffer[32];
  // Whole numbers as they are written (3000000000), the rest to 6 significant digits (1e+30).
  if (std::isfinite(value) && std::floor(value) == value && std::fabs(value) < 1e15)
    std::snprintf(buffer, sizeof buffer, "%.0f", value);
  else
    std::snprintf(buffer, sizeof buffer, "%.6g", value);
  return buffer;
}

}  // namespace tiptoe
