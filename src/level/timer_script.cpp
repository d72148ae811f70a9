#include "level/timer_script.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "level/gameplay_handler.h"
#include "platform/log/debug_log.h"
#include "platform/objects/game_object.h"
#include "ui/ui_calls.h"

namespace tiptoe {
namespace {

constexpr float kTickSeconds = 1.0f;

// At least two digits, as "00" formatting does: 5 → "05", 125 → "125", -3 → "-03".
std::string TwoDigits(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, value < 0 ? "-%02.0f" : "%02.0f", std::fabs(value));
  return buffer;
}

}  // namespace

void TimerScript::Describe(TypeBuilder<TimerScript>& type) { type.Field("text", &TimerScript::text); }

std::string TimerScript::Format(float seconds) {
  const double minutes = std::floor(seconds / 60.0);
  const double rest = std::floor(std::fmod(static_cast<double>(seconds), 60.0));  // sign of seconds
  return TwoDigits(minutes) + ":" + TwoDigits(rest);
}

void TimerScript::Start() {
  GamePlayHandler* controller = GamePlayHandler::SharedInstance.Get();
  if (!controller) {
    Debug::LogError("TimerScript: no GamePlayHandler in the scene, so no level time to count down");
    return;
  }
  // An unknown level is reported (and left) by the controller itself.
  const LevelSetting* level = controller->CurrentLevelSetting();
  if (!level) return;
  timeLeft = level->LevelTime;
  counting_ = true;
}

void TimerScript::Update() {
  if (!counting_ || LevelCompleteOrFailed || timeLeft <= 0 || clock) return;
  clock = true;
  StartSequence(Wait());
}

Sequence TimerScript::Wait() {
  // A limit with a fraction of a second would step past zero; it ends on "00:00" all the same.
  timeLeft = std::max(timeLeft - kTickSeconds, 0.0f);
  UpdateTimer();
  co_await WaitSeconds(kTickSeconds);
  if (timeLeft > 0) {
    clock = false;
    co_return;
  }
  // clock stays set: the timer is timed out until the extra-time reward restarts it.
  if (TimesUpIsDue()) ui_calls::RaiseTimesUp();
  else Debug::Log("TimerScript: the time ran out after the level ended; no time-up");
}

bool TimerScript::TimesUpIsDue() const { return !LevelCompleteOrFailed && !ui_calls::LevelEnded(); }

void TimerScript::UpdateTimer() {
  if (text) text->SetText(Format(timeLeft));
}

}  // namespace tiptoe
