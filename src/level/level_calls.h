#pragma once
// The level control's calls into the HUD and the chasing enemy, in one place: the UI manager's
// hand-over, time-up and level-complete operations, its once-only ending latch, and the chasing
// enemy's Check. Each reads the static instance afresh and does nothing when it is missing.

namespace tiptoe::level {

// True once the level has ended (won or lost): the first ending panel has been asked for.
bool LevelEnded();
// Closes the objective panel and shows the touch controls and the HUD.
void HandOverControls();
// Raises the UI manager's time-up event.
void RaiseTimesUp();
// Ends the level as won.
void ShowLevelComplete();
// True when the chasing enemy has struck the player. No chasing enemy in the scene reads as not
// struck, so the end shot goes on.
bool ChasingEnemyStruck();

}  // namespace tiptoe::level
