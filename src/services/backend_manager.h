#pragma once
// The game's link to the game backend: on its first frame it restores the progress record from
// the local copy, logs the player in (custom id, device id and/or game-services account, as the
// scene's flags say), then merges the copy kept on the backend into the record, sends the score
// and fetches the leaderboard. Menus and result panels call it through Instance to save the
// record (locally and on the backend), push the display name and send the score.
//
// One per run: the first one survives scene changes; one that a later scene brings destroys
// itself on creation, before its first frame, so the run logs in once. Give it an object of its
// own: that whole object is what survives scene changes.
//
// Every log line here goes to the debug log. Account ids and credentials are never logged.

#include <string>
#include <vector>

#include "core/game_data.h"
#include "platform/objects/component.h"
#include "platform/services/backend_client.h"
#include "services/player_data.h"

namespace tiptoe {

class BackendManager : public Component {
 public:
  static constexpr const char* kTypeName = "BackendManager";
  static void Describe(TypeBuilder<BackendManager>& type);

  // Names used as text: the user-data and local key "GameData", the statistic "TotalScore".
  enum class BackendStats { GameData, TotalScore };
  static const char* Name(BackendStats stat);

  std::string UserName = "TESTUSER";  // from the settings; read by nothing
  // From the settings only (never a scene field, never logged); no built-in value; read by nothing.
  std::string UserPassword;
  std::string TitleID;                // from the settings; put into every login
  bool PC = false;       // log in with the custom id
  bool Andriod = false;  // log in with the device id
  bool iOS = false;      // log in through the game-services account
  bool IsLogin = false;  // true after a login succeeded, false after one failed
  std::string DeviceId, DeviceName, OS;  // read from the platform before the device login
  GameData* Gdata = nullptr;  // the run's progress record

  static inline Ref<BackendManager> Instance;

  // Saves the record locally (flushed at once) and uploads it. Never throws.
  void SendGameData();
  // Pushes Gdata->PlayerName as the display name (after saving the record).
  void UpdatePlayerDisplayName();
  // Sends one statistic; nothing (and no log line) until a login succeeded.
  void UpdatePlayerStat(std::string nameOfStat, int value);
  // Fetches the top 100 of a statistic into LeaderboardRows(); nothing until a login succeeded.
  void GetLeaderboard(std::string stat);
  void SaveUserCustomDatatoServer(std::string key, std::string value);
  // Fetches the player's backend data and applies the entry named `key`.
  void GetUserCustomData(std::string key);
  // Applies the local copy under "GameData", if there is one.
  void GetSavedSettings();
  // Merges a stored record into Gdata (counters only go up, the flag is never cleared, a stored
  // name wins), then saves. For keys other than "GameData" it only saves.
  void UpdateDataLocally(std::string json, std::string key);

  // The rows of the latest leaderboard request, in the backend's order.
  const std::vector<PlayerData>& LeaderboardRows() const { return leaderboardRows_; }
  bool IsLeaderboardReady() const { return _isLeaderboardReady; }

  void Awake() override;
  void Start() override;

 private:
  void LoginWithCustomId();
  void LoginWithDevice();
  void LoginWithGameServices();
  void OnDeviceLoginSuccess(const LoginResult& result);
  void OnCustomLoginSuccess(const LoginResult& result);
  void OnDeviceLoginFailure(const BackendError& error);
  void OnCustomLoginFailure(const BackendError& error);
  bool NameSet() const;

  std::string _backendUserIdentifier;  // the account made by a login of this run; else empty
  bool _isLeaderboardReady = false;
  std::vector<PlayerData> leaderboardRows_;
  int leaderboardRequest_ = 0;  // answers of older requests are dropped
  LoginWithCustomIdRequest customLoginRequest_;
  LoginWithDeviceRequest deviceLoginRequest_;
  UpdateDisplayNameRequest displayNameRequest_;
  bool duplicate_ = false;
};

}  // namespace tiptoe
