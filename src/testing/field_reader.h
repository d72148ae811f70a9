#pragma once
// Reads a piece of game state by the name a script gives it, "COMPONENT.FIELD": a field that the
// component type describes for scene files (GamePlayHandler.Player, MainMenuHandler.…), a few
// values the game keeps at run time (TimerScript.timeLeft, GameManager.SelectedLevel), or a field
// of the progress record (GameData.LevelCompleted), and `enabled` of any component. The component
// is the first live one of that type, an active one before an inactive one, or the one on a named
// object: "Levels/Level4:Button.enabled".

#include <string>
#include <string_view>

namespace tiptoe {

struct FieldReading {
  bool ok = false;
  std::string value;  // as a script writes it: 3, 0.5, true, "text", (1, 2, 3), an object's path or none
  std::string error;
};

FieldReading ReadGameField(std::string_view componentDotField);

// True when `found` reads as `expected`: numbers within 0.01 (or 0.1 % of larger values),
// anything else as the same text.
bool FieldValueMatches(std::string_view found, std::string_view expected);

}  // namespace tiptoe
