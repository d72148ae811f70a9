/*
 * Ends the exit level when the player enters the trigger: the countdown stops at once, and a
 * coroutine shows the level-complete panel after a short wait.
 */
#include "level/complete.h"

#include "level/gameplay_handler.h"
#include "platform/objects/game_object.h"
#include "platform/physics/collider.h"
#include "ui/ui_calls.h"

namespace tiptoe {
namespace {

constexpr int kExitLevel = 9;              // the only level won by walking out
constexpr float kCompleteDelaySeconds = 0.8f;  // real time

}  // namespace

void Complete::OnTriggerEnter(Collider& other) {
  if (!other.gameObject()->CompareTag("Player") || GamePlayHandler::SelectedLevelNumber() != kExitLevel) return;
  // Stopped before the wait, so a tick that runs out meanwhile raises no time-up.
  if (GamePlayHandler* controller = GamePlayHandler::SharedInstance.Get()) controller->StopTimer();
  StartSequence(WaitToComplete());
}

Sequence Complete::WaitToComplete() {
  co_await WaitRealSeconds(kCompleteDelaySeconds);
  ui_calls::ShowLevelComplete();
}

}  // namespace tiptoe
