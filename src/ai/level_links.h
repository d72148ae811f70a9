#pragma once
// What the enemies reach outside themselves: the level controller's objects (the player, the HUD
// canvas, the touch panel), the player's aim dot, the clip registry and the two
// level endings of the UI manager. Every look-up reads a missing or destroyed object as nullptr,
// so an enemy that outlives the level (or a test without one) carries on quietly.

#include "audio/audio_clips_source.h"

namespace tiptoe {

class GameObject;

namespace level_links {

GameObject* Player();   // the level controller's player object
GameObject* Hud();      // its HUD canvas (vUi)
GameObject* PadPanel(); // its touch-controls panel

// Disables the player's aim-dot component, if it has one.
void DisableAimDot(GameObject* player);

// A clip of the scene's clip registry (&AudioClipsSource::Running, …); empty without a registry.
using ClipField = AudioClipPtr AudioClipsSource::*;
AudioClipPtr Clip(ClipField field);
// Plays a registry clip once through the sound manager's effects source.
void PlayEffect(ClipField field);
// Stops the sound manager's effects source (whatever it plays, as its stop does).
void StopEffect(ClipField field);

// The UI manager's endings; it shows only the first ending of a level.
void ShowLevelFailed();
void ShowLevelComplete();

}  // namespace level_links
}  // namespace tiptoe
