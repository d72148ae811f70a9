/*
 * Checks a typed name and gives the warning for a refused one. Check trims first, so blanks alone
 * count as Empty, then tests the encoding before the two steps that read bytes as UTF-8: the
 * search for control characters and the cut to length.
 */
#include "menus/player_name.h"

#include "platform/storage/utf8.h"

namespace tiptoe::PlayerName {
namespace {

constexpr std::string_view kNoBreakSpace = "\xC2\xA0";

// Bytes of the form 10xxxxxx continue a code point: é is C3 A9, where C3 starts it and A9
// continues it.
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Each loop goes on until neither kind of blank is left at its end, so mixed runs of spaces and
// no-break spaces go too.
std::string_view TrimBlanks(std::string_view s) {
  for (;;) {
    if (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    else if (s.starts_with(kNoBreakSpace)) s.remove_prefix(kNoBreakSpace.size());
    else break;
  }
  for (;;) {
    if (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    else if (s.ends_with(kNoBreakSpace)) s.remove_suffix(kNoBreakSpace.size());
    else break;
  }
  return s;
}

// C0 controls, DEL and the C1 controls (U+0080…U+009F, encoded C2 80…C2 9F).
bool HasControlCharacter(std::string_view s) {
  for (size_t i = 0; i < s.size(); ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x20 || c == 0x7F) return true;
    if (c == 0xC2 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) < 0xA0) return true;
  }
  return false;
}

std::string CutToCodePoints(std::string_view s, int limit) {
  int count = 0;
  size_t end = 0;
  while (end < s.size()) {
    // Stops at the first byte of the code point after the limit, so none is split. With limit 2,
    // "aéb" stops at b and keeps the three bytes of "aé".
    if (!IsContinuation(static_cast<unsigned char>(s[end])) && count++ == limit) break;
    ++end;
  }
  // The cut can fall right after a blank inside the name, so the end is trimmed again.
  return std::string(TrimBlanks(s.substr(0, end)));
}

}  // namespace

Checked Check(std::string_view typed) {
  const std::string_view trimmed = TrimBlanks(typed);
  if (trimmed.empty()) return {Verdict::Empty, {}};
  if (!IsValidUtf8(trimmed)) return {Verdict::NotText, {}};
  if (HasControlCharacter(trimmed)) return {Verdict::ControlCharacter, {}};
  return {Verdict::Accepted, CutToCodePoints(trimmed, kMaxLength)};
}

std::string_view WarningFor(Verdict verdict) {
  switch (verdict) {
    case Verdict::Accepted: return "";
    case Verdict::Empty: return "Please type a name";
    case Verdict::ControlCharacter:
    case Verdict::NotText: return "Letters, digits and symbols only";
  }
  return "";
}

}  // namespace tiptoe::PlayerName
