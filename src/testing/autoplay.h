#pragma once
// The autoplay bot: plays a level from the level selection to the result the caller asks for,
// through input alone — walking navmesh paths with the move axis, turning with look movement,
// opening the doors on its way, stealing, aiming, throwing, typing the keypad's code, shooting —
// and keeps its distance from the enemies when it means to win.

#include <cstdint>
#include <string>

#include "testing/recording.h"

namespace tiptoe {

enum class AutoplayOutcome { Win, Caught, Timeout };

struct AutoplayReport {
  int level = 0;
  AutoplayOutcome wanted = AutoplayOutcome::Win;
  bool reached = false;  // the run ended on the result panel that was asked for
  std::string step;      // when not reached: the step where the bot gave up, and why
  double gameSeconds = 0;
  int stolen = 0;
  float closestEnemy = 0;  // metres; 0 when there was no enemy
  std::uint64_t hash = 0;  // the final state
  Recording recording;
};

const char* OutcomeName(AutoplayOutcome outcome);
bool ParseOutcome(const std::string& name, AutoplayOutcome& outcome);

AutoplayReport Autoplay(int level, AutoplayOutcome outcome);

// One line: level, outcome, game time, items stolen, closest enemy (and the step on failure).
std::string ReportLine(const AutoplayReport& report);

// `tiptoe autoplay`: one level, or with `all` every level to every outcome as a table. Returns 0
// when every run reached its result.
int AutoplayCommand(int level, const std::string& outcome, bool all, const std::string& recordFile);

}  // namespace tiptoe
