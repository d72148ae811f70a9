#include "testing/level_entry.h"

#include "testing/game_run.h"
#include "testing/player_pilot.h"
#include "testing/ui_hands.h"

namespace tiptoe {

RunSetup LevelRunSetup(int level) {
  RunSetup setup;
  setup.scene = "LevelSelection";
  const std::string completed = std::to_string(level - 1);
  setup.prefs = {{"playerName", "Bot"},
                 {"GameData", "{\"LevelCompleted\":" + completed +
                                  ",\"TotalScores\":0,\"Coins\":0,\"Cash\":0,\"PlayerName\":\"Bot\",\"SetPlayerName\":true}"}};
  return setup;
}

std::string OpenLevel(GameRun& run, int level) {
  const std::string button = "Levels/Level" + std::to_string(level);
  if (!RunUntil(run, [&] { return run.sceneName() == "LevelSelection" && IsShown(button); }, 10))
    return "the level selection did not show " + button;
  run.Frame();  // its first frame opens the buttons the progress allows
  if (std::string blocked = ClickNamed(run, button); !blocked.empty()) return blocked;
  if (!RunUntil(run, [&] { return run.sceneName() == "GamePlay"; }, 30)) return "the gameplay scene did not load";
  if (!RunUntil(run, [&] { return IsShown("HUD/ObjectivePannel/Box/OK"); }, 30))
    return "the objective panel of level " + std::to_string(level) + " did not open";
  return {};
}

std::string ConfirmObjective(GameRun& run) {
  // The panel grows in; press once it stands still.
  run.Frame();
  for (int attempt = 0; attempt < 40; ++attempt) {
    // An ad asked for on the way in comes over the panel: close it as soon as it lets us.
    if (IsShown("HouseAd/Card/Close")) ClickNamed(run, "HouseAd/Card/Close");
    std::string blocked = ClickNamed(run, "HUD/ObjectivePannel/Box/OK");
    if (blocked.empty() && RunUntil(run, [] { return PlayerPilot::Controller() != nullptr; }, 1.0)) return {};
    RunUntil(run, [] { return false; }, 0.25);
  }
  return "the objective's OK did not start the level";
}

}  // namespace tiptoe
