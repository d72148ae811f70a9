/*
 * Passes the menus' requests on to the backend and advertising managers and turns the backend's
 * state into a Leaderboard for display. The manager is looked up again on every call, so nothing
 * here holds on to one that has gone.
 */
#include "menus/menu_services.h"

#include "core/storage_keys.h"
#include "platform/storage/prefs.h"
#include "services/backend_manager.h"
#include "services/monetization_manager.h"

namespace tiptoe::MenuServices {

void SendGameData() {
  if (BackendManager* backend = BackendManager::Instance.Get()) backend->SendGameData();
}

void UpdatePlayerDisplayName() {
  if (BackendManager* backend = BackendManager::Instance.Get()) backend->UpdatePlayerDisplayName();
}

void ShowMenuBannerAndPreload() {
  MonetizationManager* ads = MonetizationManager::instance.Get();
  if (!ads) return;
  // The position is assigned before the banner is shown.
  ads->AssignBannerPoitions();
  ads->showBannerAd();
  ads->LoadInterstitial();
  ads->LoadRewardedVideoAD();
}

void ShowInterstitial() {
  if (MonetizationManager* ads = MonetizationManager::instance.Get()) ads->ShowInterstitialMediation();
}

// The checks run from the outermost condition inwards, and the first that fails sets the state.
// Rows are filled in only for Ready, so a caller gets an empty list in the other three states.
Leaderboard CurrentLeaderboard() {
  const BackendManager* backend = BackendManager::Instance.Get();
  Leaderboard board;
  if (!backend) return board;
  if (!backend->IsLogin) {
    board.state = LeaderboardState::Connecting;
    return board;
  }
  if (!backend->IsLeaderboardReady()) {
    board.state = LeaderboardState::Waiting;
    return board;
  }
  board.state = LeaderboardState::Ready;
  // The player's own row: the name this device confirmed.
  const std::string own = backend->Gdata ? backend->Gdata->PlayerName : Prefs::GetString(StorageKeys::PlayerName);
  // An empty own name marks no row, not even one whose display name is empty too.
  for (const PlayerData& row : backend->LeaderboardRows())
    board.rows.push_back({row.Position, row.DisplayName, row.Score, !own.empty() && row.DisplayName == own});
  return board;
}

}  // namespace tiptoe::MenuServices
