#pragma once
// What the game accepts as a player name: the name is shown on the menu, kept in the saved
// record and sent to the leaderboard, so it must be printable text of a sensible length.

#include <string>
#include <string_view>

namespace tiptoe::PlayerName {

// The longest name in code points; game backends take display names up to this length.
inline constexpr int kMaxLength = 25;

enum class Verdict { Accepted, Empty, ControlCharacter, NotText };

struct Checked {
  Verdict verdict = Verdict::Empty;
  std::string name;  // the typed text without surrounding blanks, cut to kMaxLength code points
};

// Trims blanks (spaces, tabs, no-break spaces) at both ends, then refuses what is left when it
// is empty, holds a control character (tab and line breaks included) or is not UTF-8.
Checked Check(std::string_view typed);

// The line the name panel shows for a refused name; empty for an accepted one.
std::string_view WarningFor(Verdict verdict);

}  // namespace tiptoe::PlayerName
