#include "level/level_calls.h"

#include "ai/enemy_script.h"

namespace tiptoe::level {

// The HUD is wired in as it arrives; until then nothing answers it.
bool LevelEnded() { return false; }
void HandOverControls() {}
void RaiseTimesUp() {}
void ShowLevelComplete() {}
bool ChasingEnemyStruck() { return EnemyScript::Instance && !EnemyScript::Instance->Check; }

}  // namespace tiptoe::level
