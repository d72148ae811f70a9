/*
 * Turns keys into names by their position in the Key enumeration: 0 to 25 are letters, 26 to 35
 * digits, and the rest index the table. Parsing tries the name of each key in turn, so both
 * directions depend on that order and change together.
 */
#include "testing/key_names.h"

#include <array>
#include <cctype>

namespace tiptoe {
namespace {

// After the letters and digits, in the order of the Key enumeration.
constexpr std::array<std::string_view, 26> kNamedKeys = {
    "UpArrow", "DownArrow", "LeftArrow", "RightArrow", "Space", "Escape", "Enter", "Tab",
    "Backspace", "Delete", "LeftShift", "RightShift", "LeftControl", "RightControl",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12"};

bool SameWord(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

}  // namespace

std::string KeyName(Key key) {
  const int k = static_cast<int>(key);
  if (k < 26) return std::string(1, static_cast<char>('A' + k));
  if (k < 36) return std::string(1, static_cast<char>('0' + k - 26));
  // Key 40 gives 4, which is "Space" in the table.
  const int named = k - 36;
  if (named < static_cast<int>(kNamedKeys.size())) return std::string(kNamedKeys[static_cast<std::size_t>(named)]);
  return "?";
}

std::optional<Key> ParseKeyName(std::string_view name) {
  for (int k = 0; k < kKeyCount; ++k)
    if (SameWord(name, KeyName(static_cast<Key>(k)))) return static_cast<Key>(k);
  // Extra spellings for reading only; KeyName still writes "Enter" and "Escape".
  if (SameWord(name, "Return")) return Key::Enter;
  if (SameWord(name, "Esc")) return Key::Escape;
  return std::nullopt;
}

}  // namespace tiptoe
