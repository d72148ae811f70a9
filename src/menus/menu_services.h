#pragma once
// The menus' calls to the online services: the backend manager (saving the progress record,
// the display name, the leaderboard rows) and the advertising manager. Each call goes to the
// run's manager and does nothing when there is none (a test scene, a build without services).

#include <string>
#include <vector>

namespace tiptoe::MenuServices {

// Backend: save the progress record (locally and on the service), push the display name.
void SendGameData();
void UpdatePlayerDisplayName();

// Advertising on the main menu's first frame: banner position, banner, then the preloads.
void ShowMenuBannerAndPreload();
// The interstitial asked for when a level starts.
void ShowInterstitial();

struct LeaderboardRow {
  int position = 0;  // 0 is first, as the service counts
  std::string name;
  int score = 0;
  bool own = false;  // the player's own row
};

// Offline: no backend in this run; Connecting: not logged in (yet, or the login failed);
// Waiting: logged in, the rows are on their way; Ready: the rows are in.
enum class LeaderboardState { Offline, Connecting, Waiting, Ready };

struct Leaderboard {
  LeaderboardState state = LeaderboardState::Offline;
  std::vector<LeaderboardRow> rows;
};

// What the backend manager has collected so far.
Leaderboard CurrentLeaderboard();

}  // namespace tiptoe::MenuServices
