#pragma once
// What the player's components read and call outside the player: the selected level, the current
// level setting, the clip registry's clips, and the UI manager's score and level ending. Each
// reads the static instance afresh, so a missing controller, manager or registry (a scene without
// one, or one being torn down) reads as "no level", "not ended" or silence rather than a crash.

#include "audio/audio_clips_source.h"

namespace tiptoe {

struct LevelSetting;
class GameObject;

namespace player {

// The game manager's SelectedLevel; 0 without a game manager.
int SelectedLevel();
// The level controller's setting for the selected level, or nullptr.
LevelSetting* CurrentLevelSetting();
// Entry `index` of the current level setting's itemsToGet, or nullptr when there is none.
GameObject* LevelItem(int index);
// How many items the current level lists (0 without a setting).
int LevelItemCount();
// The level controller's shared objects, or nullptr.
GameObject* ControllerDoctor();
GameObject* ControllerChemicalDoctor();
GameObject* ControllerHud();
// The UI manager's keypad panel, or nullptr.
GameObject* KeypadPanel();

// Plays the registry's clip once through the sound manager's effects source.
void PlayEffect(AudioClipPtr AudioClipsSource::*clip);

// True once the level has ended, won or lost.
bool LevelEnded();
// The level-complete panel (the UI manager shows only a level's first ending).
void ShowLevelComplete();
// +10 on the score for a steal.
void AddScore();
// Starts the level controller's end cameras.
void ActivateEndCams();

}  // namespace player
}  // namespace tiptoe
