#pragma once
// The UI manager as the rest of a level calls it: its once-only ending, the score, the hand-over
// and the time-up. Each reads the manager afresh, so a scene without one (or one being torn down)
// reads as "not ended" and the calls do nothing.

namespace tiptoe {

class GameObject;

namespace ui_calls {

// True once the level has ended (won or lost): the first ending panel has been asked for.
bool LevelEnded();
// The UI manager's endings; it shows only the first ending of a level.
void ShowLevelComplete();
void ShowLevelFailed();
// +10 on the score for a steal.
void AddScore();
// Closes the objective panel and shows the touch controls and the HUD.
void HandOverControls();
// Raises the time-up event.
void RaiseTimesUp();
// The keypad panel, or nullptr.
GameObject* KeypadPanel();

}  // namespace ui_calls
}  // namespace tiptoe
