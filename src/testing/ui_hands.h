#pragma once
// Pressing the game's UI as a player does: at the centre of the element, through the pointer and
// so the event system, after checking that the element is shown and on top there.

#include <functional>
#include <string>
#include <string_view>

namespace tiptoe {

class GameObject;
class GameRun;

// Presses and releases over `object` (two frames). Returns an empty text, or what stood in the way.
std::string ClickObject(GameRun& run, GameObject& object);
// The same for an object named as scripts name it (see LookUpObject).
std::string ClickNamed(GameRun& run, std::string_view name);

// Steps frames until `done` holds or `seconds` of unscaled time have passed; true when it held.
bool RunUntil(GameRun& run, const std::function<bool()>& done, double seconds);

// True when the named object exists and is active in the hierarchy.
bool IsShown(std::string_view name);

}  // namespace tiptoe
