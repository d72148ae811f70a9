#include "level/level_calls.h"

namespace tiptoe::level {

// The HUD and the enemies are wired in as they arrive; until then nothing answers.
bool LevelEnded() { return false; }
void HandOverControls() {}
void RaiseTimesUp() {}
void ShowLevelComplete() {}
bool ChasingEnemyStruck() { return false; }

}  // namespace tiptoe::level
