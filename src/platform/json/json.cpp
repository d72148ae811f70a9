#include "platform/json/json.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/storage/utf8.h"

namespace tiptoe {
namespace {

// The library's message without its "[json.exception.…] " id, its position (we give our own),
// its "syntax error while parsing …" lead-in and the raw text it last read (that could be a
// secret, and it is rarely what helps).
std::string LibraryReason(std::string message) {
  if (std::size_t idEnd = message.find("] "); message.starts_with("[json.") && idEnd != std::string::npos)
    message.erase(0, idEnd + 2);
  if (std::size_t column = message.find("column "); message.starts_with("parse error at line ") &&
                                                    column != std::string::npos) {
    if (std::size_t colon = message.find(": ", column); colon != std::string::npos) message.erase(0, colon + 2);
  }
  if (message.starts_with("syntax error while parsing ")) {
    if (std::size_t dash = message.find(" - "); dash != std::string::npos) message.erase(0, dash + 3);
  }
  if (std::size_t lastRead = message.find("; last read: '"); lastRead != std::string::npos) {
    std::size_t expected = message.find("'; expected ", lastRead);
    message.erase(lastRead, expected == std::string::npos ? std::string::npos : expected + 1 - lastRead);
  }
  if (std::size_t lastRead = message.find("last read: '"); lastRead != std::string::npos) message.erase(lastRead);
  while (!message.empty() && (message.back() == ' ' || message.back() == ';')) message.pop_back();
  return message;
}

}  // namespace

Result<Json> ParseJson(std::string_view text, JsonErrorPlace* place) {
  JsonErrorPlace found;
  auto fail = [&] {
    std::string message = "not valid JSON: ";
    if (found.line > 0) message += "line " + std::to_string(found.line) + ", column " + std::to_string(found.column) + ": ";
    message += found.reason;
    if (place) *place = found;
    return Result<Json>::Fail(std::move(message));
  };
  if (!IsValidUtf8(text)) {
    found.reason = "the text is not UTF-8";
    return fail();
  }
  auto placeAt = [&](std::size_t end) {
    end = std::min(end, text.size());
    found.line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < end; ++i)
      if (text[i] == '\n') ++found.line, lineStart = i + 1;
    found.column = end - lineStart + 1;
  };
  // The library takes a NUL byte for the end of the input and would accept whatever follows it.
  if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
    placeAt(nul);
    found.reason = "a NUL byte; no text may follow the document";
    return fail();
  }
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const Json::parse_error& e) {
    placeAt(e.byte > 0 ? e.byte - 1 : 0);  // byte is the 1-based position of the last character read
    found.reason = LibraryReason(e.what());
  } catch (const Json::out_of_range& e) {
    found.reason = LibraryReason(e.what());
    if (found.reason.starts_with("number overflow")) found.reason = "a number is too large to read";
  } catch (const Json::exception& e) {
    found.reason = LibraryReason(e.what());
  }
  return fail();
}

std::string WriteJson(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

std::string JsonKindName(const Json& value) {
  switch (value.type()) {
    case Json::value_t::array: return "an array";
    case Json::value_t::object: return "an object";
    case Json::value_t::boolean: return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "a number";
    case Json::value_t::number_float: return "a floating-point number";
    case Json::value_t::string: return "a string";
    case Json::value_t::null: return "null";
    default: return "binary data";
  }
}

std::string DescribeJson(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return value.get<bool>() ? "true" : "false";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "the number " + value.dump();
    case Json::value_t::number_float: return "the number " + ReadableNumber(value.get<double>());
    case Json::value_t::string: return "a string (\"" + CutForMessage(value.get<std::string>()) + "\")";
    case Json::value_t::array: return "an array of " + std::to_string(value.size());
    case Json::value_t::object: return "an object";
    default: return "binary data";
  }
}

std::string CutForMessage(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return std::string(text);
  std::size_t cut = limit;
  // Back off continuation bytes (10xxxxxx) so that no character is split.
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return std::string(text.substr(0, cut)) + "…";
}

JsonPointer::Scope JsonPointer::Key(std::string_view key) {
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
    if (c == '~') text += "~0";
    else if (c == '/') text += "~1";
    else text += c;
  }
  return text;
}

std::string ReadableNumber(double value) {
  char buffer[32];
  // Whole numbers as they are written (3000000000), the rest to 6 significant digits (1e+30).
  if (std::isfinite(value) && std::floor(value) == value && std::fabs(value) < 1e15)
    std::snprintf(buffer, sizeof buffer, "%.0f", value);
  else
    std::snprintf(buffer, sizeof buffer, "%.6g", value);
  return buffer;
}

}  // namespace tiptoe
