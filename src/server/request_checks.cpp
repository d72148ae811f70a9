/*
 * Turns untrusted request text into checked values, throwing ApiError at the first rule broken.
 * ParseObject comes first and yields the object that the member readers look into; QueryNumber
 * does the same job for query parameters. SequenceLength is the shared UTF-8 decoder, used both to
 * validate whole bodies and to count the characters of display names. Nothing here keeps state
 * between calls.
 */
#include "server/request_checks.h"

#include <charconv>
#include <limits>

namespace tiptoe::server {

namespace {

[[noreturn]] void Refuse(const std::string& error, const std::string& message, int status = 400) {
  throw ApiError(status, error, message);
}

// Decodes one UTF-8 sequence at text[i]; returns its length, or 0 when it is not valid UTF-8.
std::size_t SequenceLength(std::string_view text, std::size_t i, char32_t* codePoint) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  unsigned char lead = byte(i);
  // The lead byte's high bits give the length: 0xxxxxxx is 1, 110xxxxx is 2, 1110xxxx is 3 and
  // 11110xxx is 4. A stray continuation byte matches none and gives 0.
  std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  // Checked before any further byte is read, so a sequence cut off at the end of the text is
  // refused without reading past it.
  if (length == 0 || i + length > text.size()) return 0;
  // The mask strips the length bits: 0x1F, 0x0F and 0x07 for lengths 2, 3 and 4. For E2 82 AC the
  // value goes 0x2, 0x82, 0x20AC.
  char32_t value = length == 1 ? lead : lead & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    value = (value << 6) | (byte(i + k) & 0x3F);
  }
  // Indexed by length, the smallest code point that needs that many bytes. It refuses overlong
  // forms: C0 80 decodes to 0, which is below 0x80. Surrogates and values above 0x10FFFF are
  // refused as well.
  static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (value < kSmallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  *codePoint = value;
  return length;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

bool IsValidUtf8(std::string_view text) {
  char32_t ignored;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t length = SequenceLength(text, i, &ignored);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

nlohmann::json ParseObject(std::string_view body) {
  if (!IsValidUtf8(body)) Refuse("invalid_json", "the body is not valid UTF-8");
  // With exceptions off, malformed input yields a discarded value, which is tested next and
  // reported as an ApiError.
  nlohmann::json parsed = nlohmann::json::parse(body, nullptr, /*allow_exceptions=*/false);
  if (parsed.is_discarded()) Refuse("invalid_json", "the body is not valid JSON");
  if (!parsed.is_object()) Refuse("invalid_json", "the body must be a JSON object");
  return parsed;
}

std::string TextMember(const nlohmann::json& object, const char* name, std::size_t minBytes, std::size_t maxBytes,
                       bool required) {
  auto it = object.find(name);
  // An explicit null counts as absent, here and in the other member readers.
  if (it == object.end() || it->is_null()) {
    if (required) Refuse("missing_field", std::string("'") + name + "' is required");
    // An absent optional member gives an empty string even when minBytes is above 0, since the
    // length check applies only to text that was sent.
    return {};
  }
  if (!it->is_string()) Refuse("wrong_type", std::string("'") + name + "' must be a string");
  const std::string& text = it->get_ref<const std::string&>();
  // The limits count bytes, not characters, so "é" in UTF-8 uses up two.
  if (text.size() < minBytes || text.size() > maxBytes) {
    Refuse("out_of_range", std::string("'") + name + "' must be " + std::to_string(minBytes) + " to " +
                               std::to_string(maxBytes) + " bytes long");
  }
  return text;
}

bool BoolMember(const nlohmann::json& object, const char* name, bool fallback) {
  auto it = object.find(name);
  if (it == object.end() || it->is_null()) return fallback;
  if (!it->is_boolean()) Refuse("wrong_type", std::string("'") + name + "' must be true or false");
  return it->get<bool>();
}

std::int32_t Int32Member(const nlohmann::json& object, const char* name, std::int32_t fallback, bool required) {
  auto it = object.find(name);
  if (it == object.end() || it->is_null()) {
    if (required) Refuse("missing_field", std::string("'") + name + "' is required");
    return fallback;
  }
  constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
  constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
  // The JSON parser stores non-negative integers as unsigned, so they are handled first. Comparing
  // in 64 bits before the cast keeps 4294967297 from wrapping to 1.
  if (it->is_number_unsigned()) {
    if (it->get<std::uint64_t>() > static_cast<std::uint64_t>(kMax)) Refuse("out_of_range", std::string("'") + name + "' must fit a 32-bit integer");
    return static_cast<std::int32_t>(it->get<std::uint64_t>());
  }
  if (it->is_number_integer()) {
    std::int64_t value = it->get<std::int64_t>();
    if (value < kMin || value > kMax) Refuse("out_of_range", std::string("'") + name + "' must fit a 32-bit integer");
    return static_cast<std::int32_t>(value);
  }
  // Reached by strings, booleans and floating-point numbers; even 3.0 is refused, because the
  // parser stores it as a float.
  Refuse("wrong_type", std::string("'") + name + "' must be a whole number");
}

std::int64_t QueryNumber(const std::string* value, const char* name, std::int64_t min, std::int64_t max,
                         std::int64_t fallback) {
  if (!value) return fallback;
  std::int64_t number = 0;
  auto [end, error] = std::from_chars(value->data(), value->data() + value->size(), number);
  // The whole text must be consumed, so "12x" is refused, and so are "+5" and " 5", which
  // from_chars does not accept. A number too large for 64 bits also ends here, not in the range
  // check below.
  if (value->empty() || error != std::errc() || end != value->data() + value->size())
    Refuse("wrong_type", std::string("'") + name + "' must be a whole number");
  if (number < min || number > max) {
    Refuse("out_of_range",
           std::string("'") + name + "' must be " + std::to_string(min) + " to " + std::to_string(max));
  }
  return number;
}

std::string CheckedDisplayName(const std::string& raw) {
  std::size_t begin = 0, end = raw.size();
  while (begin < end && IsBlank(raw[begin])) ++begin;
  while (end > begin && IsBlank(raw[end - 1])) --end;
  std::string name = raw.substr(begin, end - begin);
  std::size_t characters = 0;
  char32_t codePoint = 0;
  // Advances by whole sequences, so the count is in code points: a letter followed by a combining
  // accent counts as two.
  for (std::size_t i = 0; i < name.size(); ++characters) {
    std::size_t length = SequenceLength(name, i, &codePoint);
    if (length == 0) Refuse("invalid_name", "the display name is not valid UTF-8");
    // Covers the control ranges below 0x20 and from 0x7F to 0x9F.
    if (codePoint < 0x20 || (codePoint >= 0x7F && codePoint < 0xA0))
      Refuse("invalid_name", "the display name holds a control character");
    i += length;
  }
  // A name made only of blanks is empty after trimming and is refused here with a count of 0.
  if (characters < 1 || characters > 25) Refuse("invalid_name", "the display name must be 1 to 25 characters");
  return name;
}

void CheckStatisticName(const std::string& name) {
  bool ok = !name.empty() && name.size() <= 64;
  for (char c : name) {
    // Explicit ASCII ranges keep the answer independent of the locale; bytes of multi-byte
    // characters fail them.
    ok = ok && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
                c == '.');
  }
  if (!ok) Refuse("invalid_statistic", "a statistic name is 1 to 64 letters, digits, '_', '-' or '.'");
}

}  // namespace tiptoe::server
