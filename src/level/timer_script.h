#pragma once
// The level's countdown, on the controller's TimerObject. From the first frame in which its object
// is active it counts the level's LevelTime down one second of scaled time per tick (a pause stops
// it, a slow-motion slows it), shows the time left as "MM:SS" on `text`, and raises the UI
// manager's OnTimesUp when it runs out. Ticks stop for good once LevelCompleteOrFailed is set; a
// tick that runs out after the level has ended raises nothing.
//
// Scene file: {"type": "TimerScript", "fields": {"text": "HUD/Timer/Text"}}; timeLeft, clock and
// LevelCompleteOrFailed are game state, not set in scenes.

#include <string>

#include "platform/objects/component.h"
#include "platform/ui/text.h"

namespace tiptoe {

class TimerScript : public Component {
 public:
  static constexpr const char* kTypeName = "TimerScript";
  static void Describe(TypeBuilder<TimerScript>& type);

  float timeLeft = 10;                 // seconds; never below 0 once a tick has run
  Ref<Text> text;                      // the HUD text showing the time left
  bool clock = false;                  // true while a tick runs (and after time-up)
  bool LevelCompleteOrFailed = false;  // stops further ticks

  // "MM:SS" of whole minutes and seconds (at least two digits each): 125 → "02:05", 600 → "10:00".
  static std::string Format(float seconds);

  void Start() override;
  void Update() override;

 private:
  Sequence Wait();
  void UpdateTimer();
  bool TimesUpIsDue() const;

  bool counting_ = false;  // false when there was no level to take the time from
};

}  // namespace tiptoe
