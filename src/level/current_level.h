#pragma once
// The level being played, as the player's and the enemies' components reach it: the selected
// level, its setting and items, and the level controller's shared objects. Each reads the game
// manager and the controller afresh, so a missing or destroyed one reads as "no level" (0,
// nullptr) and a component that outlives its level (or a test without one) carries on quietly.

namespace tiptoe {

struct LevelSetting;
class GameObject;

namespace current_level {

// The game manager's SelectedLevel; 0 without a game manager.
int SelectedLevel();
// The controller's setting for the selected level, or nullptr.
LevelSetting* Setting();
// Entry `index` of the setting's itemsToGet, or nullptr; how many there are (0 without a setting).
GameObject* Item(int index);
int ItemCount();
// The controller's objects, or nullptr.
GameObject* Player();
GameObject* Hud();       // the HUD canvas (vUi)
GameObject* PadPanel();  // the touch-controls panel
GameObject* Doctor();
GameObject* ChemicalDoctor();
// Starts the controller's end cameras.
void ActivateEndCams();
// Stops the level's countdown for good: the level has just been won and its ending is under way.
void StopTimer();

}  // namespace current_level
}  // namespace tiptoe
