/*
 * Keeps the run's progress record in step between the local prefs and the game backend. Start
 * applies the local copy and then sends the logins the flags choose; the rest happens in
 * callbacks. A login that made a new account uploads the record, while one that found an account
 * fetches the stored copy. Local and fetched copies take the same path through UpdateDataLocally:
 * read, merged into Gdata, then written back to both places by SendGameData. Statistics and
 * leaderboard calls do nothing while IsLogin is false, so the login handlers set it before asking
 * for the leaderboard.
 */
#include "services/backend_manager.h"

#include <cstdint>
#include <limits>
#include <optional>

#include "core/storage_keys.h"
#include "platform/json/json.h"
#include "platform/log/debug_log.h"
#include "platform/objects/game_object.h"
#include "platform/services/services.h"
#include "platform/storage/prefs.h"

namespace tiptoe {
namespace {

constexpr const char* kGameData = "GameData";
constexpr const char* kTotalScore = "TotalScore";

// Keys in alphabetical order, as every saved copy has them.
std::string WriteRecord(const GameData& record) {
  Json json = Json::object();
  json["Cash"] = record.Cash;
  json["Coins"] = record.Coins;
  json["LevelCompleted"] = record.LevelCompleted;
  // No name chosen yet is written as null, so it never replaces a real name.
  json["PlayerName"] = record.PlayerName.empty() ? Json() : Json(record.PlayerName);
  json["SetPlayerName"] = record.SetPlayerName;
  json["TotalScores"] = record.TotalScores;
  return WriteJson(json);
}

// A stored copy after reading. hasName is separate from the name because an empty string in the
// copy counts as a name, while null does not.
struct StoredRecord {
  GameData record;
  bool hasName = false;  // false when the stored name is null or missing
};

// A missing or null counter reads as 0.
Result<int> ReadCounter(const Json& json, const char* name) {
  const Json* member = json.find(name);
  if (!member || member->is_null()) return 0;
  // Checked before converting: a fraction or 1e30 turned into an integer is undefined, and a
  // number above the int64 range would wrap.
  if (!member->is_integer()) return Result<int>::Fail(std::string(name) + " is not a whole number");
  // The kind is tested before as_int64 is called, and the range after that: 2147483647 passes,
  // 2147483648 is refused.
  const bool fits = member->kind() == JsonKind::Integer && member->as_int64() >= std::numeric_limits<int>::min() &&
                    member->as_int64() <= std::numeric_limits<int>::max();
  if (!fits) return Result<int>::Fail(std::string(name) + " is not an int32");
  return static_cast<int>(member->as_int64());
}

// A fresh record from a stored copy, or why the copy cannot be used: it is used whole or not at all.
Result<StoredRecord> ReadRecord(const std::string& text) {
  using Read = Result<StoredRecord>;
  Result<Json> parsed = ParseJson(text);
  if (!parsed) return Read::Fail(parsed.error());
  const Json& json = *parsed;
  if (!json.is_object()) return Read::Fail("the stored record is not an object");
  StoredRecord stored;
  // Pairs each counter with its key, so the loop can write through the member pointer. A new
  // counter needs a row here, a line in WriteRecord and one in Merge.
  const std::pair<int GameData::*, const char*> counters[] = {{&GameData::LevelCompleted, "LevelCompleted"},
                                                              {&GameData::TotalScores, "TotalScores"},
                                                              {&GameData::Coins, "Coins"},
                                                              {&GameData::Cash, "Cash"}};
  for (const auto& [field, name] : counters) {
    Result<int> counter = ReadCounter(json, name);
    // Counters already read are dropped with the local `stored`, so a half-filled record never
    // reaches Merge.
    if (!counter) return Read::Fail(counter.error());
    stored.record.*field = *counter;
  }
  // A missing or null name is accepted and leaves hasName false; a value of another type refuses
  // the whole copy.
  if (const Json* name = json.find("PlayerName"); name && !name->is_null()) {
    if (!name->is_string()) return Read::Fail("PlayerName is " + DescribeJson(*name) + ", not text");
    stored.record.PlayerName = name->as_string();
    stored.hasName = true;
  }
  if (const Json* flag = json.find("SetPlayerName"); flag && !flag->is_null()) {
    if (!flag->is_boolean()) return Read::Fail("SetPlayerName is " + DescribeJson(*flag) + ", not true or false");
    stored.record.SetPlayerName = flag->as_bool();
  }
  return stored;
}

// Takes the larger value counter by counter, not the newer record as a whole. With Coins 40 and
// Cash 5 here, and Coins 25 and Cash 9 stored, the result is Coins 40 and Cash 9. Merging the same
// copy twice changes nothing more.
void Merge(const StoredRecord& stored, GameData& into) {
  const GameData& from = stored.record;
  if (from.LevelCompleted > into.LevelCompleted) into.LevelCompleted = from.LevelCompleted;
  if (from.TotalScores > into.TotalScores) into.TotalScores = from.TotalScores;
  if (from.Coins > into.Coins) into.Coins = from.Coins;
  if (from.Cash > into.Cash) into.Cash = from.Cash;
  if (from.SetPlayerName) into.SetPlayerName = true;
  // Names have no order to compare, so a stored one replaces the current one.
  if (stored.hasName) into.PlayerName = from.PlayerName;
}

}  // namespace

void BackendManager::Describe(TypeBuilder<BackendManager>& type) {
  type.Field("UserName", &BackendManager::UserName);
  type.Field("TitleID", &BackendManager::TitleID);
  type.Field("PC", &BackendManager::PC);
  type.Field("Andriod", &BackendManager::Andriod);
  type.Field("iOS", &BackendManager::iOS);
  type.Field("IsLogin", &BackendManager::IsLogin);
  type.Field("DeviceId", &BackendManager::DeviceId);
  type.Field("DeviceName", &BackendManager::DeviceName);
  type.Field("OS", &BackendManager::OS);
  type.Field("Gdata", &BackendManager::Gdata);
  type.Operation("SendGameData", &BackendManager::SendGameData);
  type.Operation("UpdatePlayerDisplayName", &BackendManager::UpdatePlayerDisplayName);
  type.Operation("GetLeaderboard", &BackendManager::GetLeaderboard);
  type.Operation("GetUserCustomData", &BackendManager::GetUserCustomData);
  type.Operation("GetSavedSettings", &BackendManager::GetSavedSettings);
}

const char* BackendManager::Name(BackendStats stat) { return stat == BackendStats::GameData ? kGameData : kTotalScore; }

void BackendManager::Awake() {
  if (Instance) {
    // A later scene's copy: the run already has its manager, logged in or logging in.
    duplicate_ = true;
    Destroy(this);
    return;
  }
  Instance = this;
  DontDestroyOnLoad(gameObject());
  // The settings replace whatever UserName and TitleID held before.
  const BackendConfig& config = Services::Backends();
  UserName = config.userName;
  UserPassword = config.userPassword;
  TitleID = config.titleId;
}

void BackendManager::Start() {
  if (duplicate_) return;
  // Comes before the logins so that the score and record they send include the progress saved
  // locally.
  GetSavedSettings();
  // The flags are independent: with two of them set, two logins are sent and their answers share
  // IsLogin.
  if (PC) LoginWithCustomId();
  if (Andriod) LoginWithDevice();
  if (iOS) LoginWithGameServices();
}

// Reads a prefs entry of its own, not the SetPlayerName flag inside Gdata.
bool BackendManager::NameSet() const { return Prefs::GetInt(StorageKeys::SetPlayerName) == 1; }

void BackendManager::GetSavedSettings() {
  // UpdateDataLocally ends in SendGameData, so this also rewrites the local copy and tries an
  // upload.
  if (Prefs::HasKey(StorageKeys::GameData)) UpdateDataLocally(Prefs::GetString(StorageKeys::GameData), kGameData);
}

// ---- Logins

void BackendManager::LoginWithCustomId() {
  const BackendConfig& config = Services::Backends();
  customLoginRequest_.TitleId = TitleID;
  // A custom id from the settings wins; without one, the device's identifier is used.
  customLoginRequest_.CustomId = config.customId.empty() ? Services::Device().deviceUniqueIdentifier : config.customId;
  customLoginRequest_.CreateAccount = true;
  // The callbacks hold this Ref and test it, so an answer that comes after the component is gone
  // does not call into it.
  Ref<BackendManager> self(this);
  Services::Backend().LoginWithCustomId(
      customLoginRequest_, [self](const LoginResult& result) { if (self) self->OnCustomLoginSuccess(result); },
      [self](const BackendError& error) { if (self) self->OnCustomLoginFailure(error); });
}

void BackendManager::LoginWithDevice() {
  const DeviceIdentity& device = Services::Device();
  // Kept in the public fields as well as in the request.
  DeviceId = device.deviceUniqueIdentifier;
  DeviceName = device.deviceName;
  OS = device.operatingSystem;
  deviceLoginRequest_ = {.TitleId = TitleID, .DeviceId = DeviceId, .DeviceName = DeviceName, .OS = OS, .CreateAccount = true};
  Ref<BackendManager> self(this);
  Services::Backend().LoginWithDevice(
      deviceLoginRequest_, [self](const LoginResult& result) { if (self) self->OnDeviceLoginSuccess(result); },
      [self](const BackendError& error) { if (self) self->OnDeviceLoginFailure(error); });
}

void BackendManager::LoginWithGameServices() {
  Ref<BackendManager> self(this);
  Services::GameServices().Authenticate([self](bool success) {
    // Tested here because TitleID is read through it below. The login callbacks test it again,
    // since the component may go away during that second wait.
    if (!self) return;
    GameServicesUser& user = Services::GameServices();
    // A reported failure is let through when the user is signed in all the same.
    if (!success && !user.IsAuthenticated()) {
      Debug::Log("Login failed");
      return;
    }
    // The answers go to the device login's handlers, so both kinds of login behave alike from here
    // on, log lines included.
    LoginWithGameServicesRequest request{.TitleId = self->TitleID, .PlayerId = user.Id(), .CreateAccount = true};
    Services::Backend().LoginWithGameServices(
        request, [self](const LoginResult& result) { if (self) self->OnDeviceLoginSuccess(result); },
        [self](const BackendError& error) { if (self) self->OnDeviceLoginFailure(error); });
  });
}

void BackendManager::OnDeviceLoginSuccess(const LoginResult& result) {
  // Read before the fetch below is sent, so the score is the one the record held when the login
  // was answered.
  const int score = Gdata ? Gdata->TotalScores : 0;
  if (!result.NewlyCreated) {
    Debug::Log("User was Already Created");
    GetUserCustomData(kGameData);
    if (NameSet()) {
      UpdatePlayerDisplayName();
      UpdatePlayerStat(kTotalScore, score);
    } else {
      Debug::Log("Poping Out Naming Pannel");
    }
    // Must come before the two calls below, which return at once while it is false.
    IsLogin = true;
    UpdatePlayerStat(kTotalScore, score);
    GetLeaderboard(kTotalScore);
    return;
  }
  Debug::Log("User Created First Time");
  // Set for a new account only; GetUserCustomData sends it as the account id.
  _backendUserIdentifier = result.AccountId;
  if (NameSet()) {
    UpdatePlayerDisplayName();
    UpdatePlayerStat(kTotalScore, score);
  } else {
    Debug::Log("Poping Out Naming Pannel");
  }
  // A new account has no stored copy to merge, so the record is uploaded as it stands.
  SendGameData();
  IsLogin = true;
  GetLeaderboard(kTotalScore);
}

void BackendManager::OnCustomLoginSuccess(const LoginResult& result) {
  if (result.NewlyCreated) {
    Debug::Log("User Created First Time");
    _backendUserIdentifier = result.AccountId;
    if (NameSet()) UpdatePlayerDisplayName();
    SendGameData();
  } else {
    Debug::Log("User was Already Created");
    // Nothing is uploaded directly here: once the stored copy arrives, UpdateDataLocally merges it
    // and uploads the result. Uploading first would replace that copy before it had been read.
    GetUserCustomData(kGameData);
  }
  // Set before the statistic and the leaderboard, which both need it.
  IsLogin = true;
  UpdatePlayerStat(kTotalScore, Gdata ? Gdata->TotalScores : 0);
  GetLeaderboard(kTotalScore);
}

void BackendManager::OnDeviceLoginFailure(const BackendError& error) {
  Debug::Log("Andriod Login Failed");
  Debug::Log("Error is " + error.message);
  // The flag is shared by the login kinds, so a failure that arrives last clears what an earlier
  // success set.
  IsLogin = false;
}

void BackendManager::OnCustomLoginFailure(const BackendError& error) {
  Debug::Log("Custom Login Error" + std::string(BackendErrorCodeName(error.code)));
  IsLogin = false;
}

// ---- Saving and restoring the record

void BackendManager::SendGameData() {
  try {
    // Thrown so that a missing record ends in the same log line as other failures, before the
    // local copy is touched.
    if (!Gdata) throw std::runtime_error("no progress record is set on the backend manager");
    const std::string json = WriteRecord(*Gdata);
    Prefs::SetString(StorageKeys::GameData, json);
    // Flushed now: a level's progress must survive the game being killed right after it.
    Prefs::Save();
    Debug::Log(json);
    // Comes after the local save, so an upload that fails still leaves the progress on the device.
    SaveUserCustomDatatoServer(kGameData, json);
  } catch (const std::exception& e) {
    Debug::Log(std::string(",.,.,..,.,.,., Exception././././//") + e.what());
  }
}

// A failed upload is neither logged nor repeated here. The next SendGameData sends the whole
// record again, so no list of unsent changes is needed.
void BackendManager::SaveUserCustomDatatoServer(std::string key, std::string value) {
  UpdateUserDataRequest request;
  request.Data.emplace(std::move(key), std::move(value));
  Services::Backend().UpdateUserData(
      request, [](const EmptyResult&) { Debug::Log("Data Send to Cloudlark Server Sucessfully"); },
      [](const BackendError&) {});
}

void BackendManager::GetUserCustomData(std::string key) {
  // AccountId is empty unless a login of this run made the account. No keys are named; the wanted
  // entry is picked out of the answer.
  GetUserDataRequest request{.AccountId = _backendUserIdentifier, .Keys = {}};
  Ref<BackendManager> self(this);
  // A request can fail in two ways: refused on the spot with BackendRefusal, or later through the
  // error callback. Both log the same line.
  try {
    Services::Backend().GetUserData(
        request,
        [self, key](const GetUserDataResult& result) {
          if (!self) return;
          if (!result.Data || result.Data->empty()) {
            Debug::Log(result.Request.ToString());
            Debug::Log("Null/NO Data Fetching from Server...");
            return;
          }
          // An answer without the key changes nothing and saves nothing.
          if (auto entry = result.Data->find(key); entry != result.Data->end())
            self->UpdateDataLocally(entry->second.Value, key);
        },
        [](const BackendError&) { Debug::Log("Failed to Fetch Data From Server"); });
  } catch (const BackendRefusal&) {
    Debug::Log("Failed to Fetch Data From Server");
  }
}

// Serves the local copy as well as the backend's, in spite of the log line. Without a record the
// merge is skipped, and SendGameData logs that none is set.
void BackendManager::UpdateDataLocally(std::string json, std::string key) {
  Debug::Log("Updating Data From Server");
  if (key == kGameData && Gdata) {
    // A copy that cannot be read leaves the record as it is; it is saved again below.
    if (Result<StoredRecord> stored = ReadRecord(json)) Merge(*stored, *Gdata);
  }
  SendGameData();
}

// ---- Display name, statistics, leaderboard

void BackendManager::UpdatePlayerDisplayName() {
  Debug::Log("Setting player display name");
  // Copied before the save below; without a record the name sent is empty.
  displayNameRequest_.DisplayName = Gdata ? Gdata->PlayerName : std::string();
  SendGameData();
  // SendGameData catches its own failures, but a refusal of the name request is thrown here and
  // must not reach the menu that called.
  try {
    Services::Backend().UpdateDisplayName(
        displayNameRequest_,
        [](const UpdateDisplayNameResult& result) { Debug::Log("DisPlay Name Updated Sucessfully" + result.ToString()); },
        [](const BackendError& error) {
          Debug::Log("Update Player Name Error" + std::string(BackendErrorCodeName(error.code)));
        });
  } catch (const BackendRefusal& refusal) {
    Debug::Log("Update Player Name Error" + std::string(BackendErrorCodeName(refusal.error().code)));
  }
}

void BackendManager::UpdatePlayerStat(std::string nameOfStat, int value) {
  // Returns without a log line, so callers need not test for a login first.
  if (!IsLogin) return;
  UpdateStatisticsRequest request;
  request.Statistics.push_back({.StatisticName = std::move(nameOfStat), .Value = value, .Version = 0});
  try {
    Services::Backend().UpdateStatistics(
        request, [](const EmptyResult&) { Debug::Log("Stats Updated Succesfully"); },
        [](const BackendError& error) { Debug::Log("Sending Stat Failed" + error.Report()); });
  } catch (const BackendRefusal& refusal) {
    Debug::Log("Sending Stat Failed" + refusal.error().Report());
  }
}

void BackendManager::GetLeaderboard(std::string stat) {
  if (!IsLogin) return;
  // Cleared before the request goes out, so readers do not take the previous rows for the new
  // answer.
  _isLeaderboardReady = false;
  leaderboardRows_.clear();
  // Numbers the request so its answer can be recognised. If request 2 is sent while 1 is still
  // open, the counter holds 2, and the answer to 1 fails the test in isLatest.
  const int requestNumber = ++leaderboardRequest_;
  GetLeaderboardRequest request{.StatisticName = std::move(stat),
                                .StartPosition = 0,
                                .MaxResultsCount = 100,
                                .ShowDisplayName = true,
                                .ShowOrigination = true};
  Ref<BackendManager> self(this);
  auto isLatest = [self, requestNumber] { return self && self->leaderboardRequest_ == requestNumber; };
  try {
    Services::Backend().GetLeaderboard(
        request,
        [self, isLatest](const GetLeaderboardResult& result) {
          // A missing board leaves the ready flag false, while a board with no entries sets it and
          // leaves the rows empty.
          if (!result.Leaderboard) {
            Debug::Log("Leader Board is Empty");
            return;
          }
          // Rows belong to the latest request; an older answer arriving late is dropped.
          if (!isLatest()) return;
          for (const LeaderboardEntry& entry : *result.Leaderboard)
            self->leaderboardRows_.push_back({.DisplayName = entry.DisplayName,
                                              .PlayerBackendId = entry.AccountId,
                                              .Position = entry.Position,
                                              .Score = entry.StatValue,
                                              .origination = entry.Origination});
          // Set after the rows are in, so a true flag means the list is complete.
          self->_isLeaderboardReady = true;
        },
        [](const BackendError&) { Debug::Log("LeaderBoard Failed"); });
  } catch (const BackendRefusal&) {
    Debug::Log("LeaderBoard Failed");
  }
}

}  // namespace tiptoe
