#include "platform/json/internal/json_tree.h"

#include <algorithm>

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

Result<JsonTree> ParseJsonTree(std::string_view text, JsonErrorPlace* place) {
  JsonErrorPlace found;
  auto fail = [&] {
    std::string message = "not valid JSON: ";
    if (found.line > 0) message += "line " + std::to_string(found.line) + ", column " + std::to_string(found.column) + ": ";
    message += found.reason;
    if (place) *place = found;
    return Result<JsonTree>::Fail(std::move(message));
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
    return JsonTree::parse(text.begin(), text.end());
  } catch (const JsonTree::parse_error& e) {
    placeAt(e.byte > 0 ? e.byte - 1 : 0);  // byte is the 1-based position of the last character read
    found.reason = LibraryReason(e.what());
  } catch (const JsonTree::out_of_range& e) {
    found.reason = LibraryReason(e.what());
    if (found.reason.starts_with("number overflow")) found.reason = "a number is too large to read";
  } catch (const JsonTree::exception& e) {
    found.reason = LibraryReason(e.what());
  }
  return fail();
}

std::string WriteJsonTree(const JsonTree& value) {
  return value.dump(-1, ' ', false, JsonTree::error_handler_t::replace);
}

JsonKind KindOf(const JsonTree& value) {
  switch (value.type()) {
    case JsonTree::value_t::boolean: return JsonKind::Boolean;
    case JsonTree::value_t::number_integer: return JsonKind::Integer;
    case JsonTree::value_t::number_unsigned: return JsonKind::Unsigned;
    case JsonTree::value_t::number_float: return JsonKind::Floating;
    case JsonTree::value_t::string: return JsonKind::String;
    case JsonTree::value_t::array: return JsonKind::Array;
    case JsonTree::value_t::object: return JsonKind::Object;
    default: return JsonKind::Null;  // null; parsing text makes no other kind
  }
}

}  // namespace tiptoe
