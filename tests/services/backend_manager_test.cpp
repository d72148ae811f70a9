/*
 * Checks the backend manager through what it logs, what it stores in the preferences and what it
 * asks of a backend. A test installs a backend, makes a manager whose flags choose its logins, and
 * steps the engine, since the logins start in a frame. LocalBackend answers by itself in later
 * frames, while ScriptedBackend holds each answer until the test releases or fails it, which lets
 * a test choose the order. The fixture's record is the one the manager merges into and saves from,
 * so tests that run several cases reset it between them. Log lines are compared as exact text,
 * spelling included.
 */
#include "services/backend_manager.h"

#include <gtest/gtest.h>

#include "core/storage_keys.h"
#include "platform/frame/engine.h"
#include "platform/log/debug_log.h"
#include "platform/objects/game_object.h"
#include "platform/services/local_backend.h"
#include "platform/services/services.h"
#include "platform/services/unreachable_backend.h"
#include "platform/storage/prefs.h"
#include "services/scripted_backend.h"
#include "support/scratch_directory.h"

namespace tiptoe {
namespace {

using testing::ScriptedBackend;
using Lines = std::vector<std::string>;

constexpr const char* kDeviceId = "0123456789abcdef0123456789abcdef";
// The saved form is compared as text: members stand in alphabetical order, and a name that was
// never set is written as null.
constexpr const char* kFreshRecord =
    R"({"Cash":0,"Coins":0,"LevelCompleted":0,"PlayerName":null,"SetPlayerName":false,"TotalScores":0})";
// Logged when a save is tried without a login. The local copy is written all the same; only the
// sending is refused.
constexpr const char* kRefused =
    ",.,.,..,.,.,., Exception././././//This call needs a logged-in player; nobody is logged in";

class BackendManagerTest : public ::testing::Test {
 protected:
  // The members are built before this body runs, so these settings land inside the scope that
  // services opens.
  BackendManagerTest() {
    Services::SetDevice({kDeviceId, "testbox", "Linux 6.1 x86_64"});
    Services::SetBackendConfig({.titleId = "tiptoe", .userName = "TESTUSER", .userPassword = "", .customId = ""});
  }

  // Bit flags, so one manager can be given several logins at once; 0 makes a manager that never
  // logs in by itself.
  enum Login { PC = 1, Andriod = 2, IOS = 4 };
  // The flags and the record are assigned after AddComponent has returned, which works because the
  // manager reads them in a later frame. Tests must finish their set-up before they step the
  // engine.
  BackendManager* Make(int logins, std::string name = "Backend") {
    auto* manager = GameObject::Create(std::move(name))->AddComponent<BackendManager>();
    manager->PC = logins & PC;
    manager->Andriod = logins & Andriod;
    manager->iOS = logins & IOS;
    manager->Gdata = &record;
    return manager;
  }
  // The reference is taken before ownership moves to Services. Use it only while that backend
  // stays installed; a test that calls this twice has to finish with the first backend beforehand.
  ScriptedBackend& Scripted() {
    auto backend = std::make_unique<ScriptedBackend>();
    ScriptedBackend& ref = *backend;
    Services::InstallBackend(std::move(backend));
    return ref;
  }
  // Leaves out the other log levels, so an exact comparison covers the Info lines alone.
  Lines Infos() const {
    Lines lines;
    for (const LogLine& line : log.Lines())
      if (line.level == LogLevel::Info) lines.push_back(line.text);
    return lines;
  }

  // Declared first, so it is built before the engine and destroyed after it.
  ScopedServices services;
  // Must come before engine, whose initialiser opens the preferences file in this directory.
  ScratchDirectory prefsDir;
  Engine engine{EngineSetup{.preferences = OpenPrefsFile(prefsDir / "prefs.json")}};
  GameData record;
  LogCapture log;
};

// ---- The three login paths, line by line

struct PathCase {
  const char* name;
  int logins;
  bool accountExists;  // with a copy {"LevelCompleted":2,"Cash":900} on the backend
  bool localCopy;      // "GameData" in the store: {"LevelCompleted":5,"TotalScores":40,…}
  // The complete list of Info lines: a missing, extra or swapped line fails the case.
  Lines expected;
};

constexpr const char* kLocalCopy =
    R"({"Cash":100,"Coins":0,"LevelCompleted":5,"PlayerName":"Sam","SetPlayerName":true,"TotalScores":40})";
// kLocalCopy merged with the backend's {"LevelCompleted":2,"Cash":900,"PlayerName":null}: cash
// becomes 900 because it beats 100, the level stays 5 because 2 is lower, and the null name leaves
// "Sam" in place.
constexpr const char* kMerged =
    R"({"Cash":900,"Coins":0,"LevelCompleted":5,"PlayerName":"Sam","SetPlayerName":true,"TotalScores":40})";

TEST_F(BackendManagerTest, EachLoginPathLogsItsLinesInOrder) {
  // In the later runs the stored copy is read and saved before the login is answered, so
  // kLocalCopy is followed by kRefused; the merged record is logged and sent after the login. In
  // the first runs the custom id path sends its score, while the other two do not and so find the
  // leaderboard empty.
  const std::vector<PathCase> cases = {
      {"device, first run", Andriod, false, false,
       {"User Created First Time", "Poping Out Naming Pannel", kFreshRecord,
        "Data Send to Cloudlark Server Sucessfully", "Leader Board is Empty"}},
      {"device, later run", Andriod, true, true,
       {"Updating Data From Server", kLocalCopy, kRefused, "User was Already Created", "Poping Out Naming Pannel",
        "Updating Data From Server", kMerged, "Stats Updated Succesfully", "Data Send to Cloudlark Server Sucessfully"}},
      {"custom id, first run", PC, false, false,
       {"User Created First Time", kFreshRecord, "Data Send to Cloudlark Server Sucessfully",
        "Stats Updated Succesfully"}},
      {"custom id, later run", PC, true, true,
       {"Updating Data From Server", kLocalCopy, kRefused, "User was Already Created", "Updating Data From Server",
        kMerged, "Stats Updated Succesfully", "Data Send to Cloudlark Server Sucessfully"}},
      {"game services, first run", IOS, false, false,
       {"User Created First Time", "Poping Out Naming Pannel", kFreshRecord,
        "Data Send to Cloudlark Server Sucessfully", "Leader Board is Empty"}},
      {"game services, later run", IOS, true, true,
       {"Updating Data From Server", kLocalCopy, kRefused, "User was Already Created", "Poping Out Naming Pannel",
        "Updating Data From Server", kMerged, "Stats Updated Succesfully", "Data Send to Cloudlark Server Sucessfully"}},
  };
  for (const PathCase& c : cases) {
    SCOPED_TRACE(c.name);
    Prefs::Store().DeleteAll();  // each path starts as a fresh installation
    // Gives each case a services scope of its own, within which the device has to be set again.
    ScopedServices freshServices;
    Services::SetDevice({kDeviceId, "testbox", "Linux 6.1 x86_64"});
    ScratchDirectory dir;
    const std::filesystem::path file = dir / "backend.sqlite3";
    // All cases share this record through Gdata, so values merged in one case would otherwise show
    // up in the next.
    record = GameData{};
    if (c.accountExists) {
      // An earlier installation left its copy and its score on the backend.
      LocalBackend earlier(file);
      auto ignore = [](const auto&) {};
      // The account must be made through the same login path and with the same id that the manager
      // will use. With any other id the manager's login would create a new account and the case
      // would take the first-run path.
      if (c.logins & PC) earlier.LoginWithCustomId({.TitleId = "tiptoe", .CustomId = kDeviceId}, ignore, ignore);
      else if (c.logins & IOS)
        earlier.LoginWithGameServices({.TitleId = "tiptoe", .PlayerId = std::string("local-") + kDeviceId}, ignore, ignore);
      else earlier.LoginWithDevice({.TitleId = "tiptoe", .DeviceId = kDeviceId, .DeviceName = "", .OS = ""}, ignore, ignore);
      // The login is answered in a later frame, and saving data before that would be refused.
      engine.Step(1.0 / 60);
      earlier.UpdateUserData({.Data = {{"GameData", R"({"LevelCompleted":2,"Cash":900,"PlayerName":null})"}}}, ignore, ignore);
      // Lets the save be answered before the earlier backend goes out of scope and the same file
      // is opened again.
      engine.Step(1.0 / 60);
    }
    Services::InstallBackend(std::make_unique<LocalBackend>(file));
    if (c.localCopy) Prefs::SetString(StorageKeys::GameData, kLocalCopy);
    // Drops whatever the set-up logged, so that the comparison starts with the manager's own
    // lines.
    log.Clear();
    BackendManager* manager = Make(c.logins, c.name);
    // Login, fetch and save each wait for an answer from an earlier one, so the whole chain needs
    // several frames.
    engine.RunFrames(6);
    EXPECT_EQ(Infos(), c.expected);
    EXPECT_TRUE(manager->IsLogin);
    EXPECT_EQ(Prefs::GetString(StorageKeys::GameData), c.localCopy ? kMerged : kFreshRecord);
    // The step after Destroy lets the removal take effect. A manager still alive would make the
    // next case's manager give way to it.
    Object::Destroy(manager->gameObject());
    engine.Step(1.0 / 60);
  }
}

TEST_F(BackendManagerTest, WithTheBackendOfflineEveryLoginFailsAndOnlyTheLocalCopyIsWritten) {
  // The game services path reports its failure in the same words as the device path, while the
  // custom id path logs the error code in place of the message.
  const std::vector<std::pair<int, Lines>> cases = {
      {Andriod, {"Andriod Login Failed", "Error is The game is offline"}},
      {PC, {"Custom Login ErrorServiceUnavailable"}},
      {IOS, {"Andriod Login Failed", "Error is The game is offline"}},
  };
  for (const auto& [logins, expected] : cases) {
    Prefs::DeleteKey(StorageKeys::GameData);
    Services::InstallBackend(std::make_unique<UnreachableBackend>("The game is offline"));
    log.Clear();
    BackendManager* manager = Make(logins);
    manager->IsLogin = true;  // a failed login clears it
    engine.RunFrames(4);
    EXPECT_EQ(Infos(), expected);
    EXPECT_FALSE(manager->IsLogin);

    log.Clear();
    record.Cash = 70;
    // Of these three calls only the save leaves lines: the record's text, then the refusal. The
    // statistic and leaderboard calls return quietly while nobody is logged in.
    manager->SendGameData();
    manager->UpdatePlayerStat("TotalScore", 5);
    manager->GetLeaderboard("TotalScore");
    engine.RunFrames(2);
    EXPECT_EQ(Infos(), (Lines{R"({"Cash":70,"Coins":0,"LevelCompleted":0,"PlayerName":null,"SetPlayerName":false,"TotalScores":0})",
                              kRefused}));
    // The refused save has still written the new cash to the preferences.
    EXPECT_NE(Prefs::GetString(StorageKeys::GameData).find("\"Cash\":70"), std::string::npos);
    Object::Destroy(manager->gameObject());
    engine.Step(1.0 / 60);
    record = GameData{};
  }
}

TEST_F(BackendManagerTest, AGameServicesAccountThatWillNotSignInLogsLoginFailedAndStops) {
  ScriptedBackend& backend = Scripted();
  // The false makes this a user whose sign-in fails. The manager must stop there, so the backend
  // sees no call at all.
  Services::InstallGameServices(std::make_unique<LocalGameServicesUser>(kDeviceId, false));
  Make(IOS);
  engine.RunFrames(3);
  EXPECT_EQ(Infos(), Lines{"Login failed"});
  EXPECT_TRUE(backend.calls.empty());
}

TEST_F(BackendManagerTest, LoginsCarryTheTitleTheDeviceAndTheInstallationsOwnCustomId) {
  ScriptedBackend& backend = Scripted();
  // With all three flags set, one manager sends three logins, each recorded in a list of its own.
  BackendManager* first = Make(PC | Andriod | IOS);
  engine.RunFrames(3);
  ASSERT_EQ(backend.customLogins.size(), 1u);
  EXPECT_EQ(backend.customLogins[0].CustomId, kDeviceId);
  EXPECT_EQ(backend.customLogins[0].TitleId, "tiptoe");
  EXPECT_TRUE(backend.customLogins[0].CreateAccount);
  ASSERT_EQ(backend.deviceLogins.size(), 1u);
  EXPECT_EQ(backend.deviceLogins[0].DeviceId, kDeviceId);
  EXPECT_EQ(backend.deviceLogins[0].DeviceName, "testbox");
  EXPECT_EQ(backend.deviceLogins[0].OS, "Linux 6.1 x86_64");
  ASSERT_EQ(backend.gameServicesLogins.size(), 1u);
  EXPECT_EQ(backend.gameServicesLogins[0].PlayerId, std::string("local-") + kDeviceId);

  // A configured id overrides the installation's; neither ever reaches the log.
  BackendConfig configured;
  configured.customId = "configured-id";
  Services::SetBackendConfig(configured);
  // Answers what is still held while the first manager exists and before another backend takes
  // this one's place.
  backend.ReleaseAll();
  Object::Destroy(first->gameObject());
  engine.Step(1.0 / 60);
  // A new scripted backend starts with empty lists, so customLogins[0] below is the second
  // manager's login.
  ScriptedBackend& again = Scripted();
  Make(PC);
  engine.RunFrames(2);
  ASSERT_EQ(again.customLogins.size(), 1u);
  EXPECT_EQ(again.customLogins[0].CustomId, "configured-id");
  again.ReleaseAll();
  engine.RunFrames(2);
  // Searches the lines of every level and not only Infos(). The log was never cleared, so the
  // first manager's lines are covered as well.
  for (const LogLine& line : log.Lines()) {
    EXPECT_EQ(line.text.find(kDeviceId), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find("configured-id"), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find("ACCOUNT1"), std::string::npos) << line.text;
  }
}

TEST_F(BackendManagerTest, WithTheNameSetTheDevicePathPushesTheNameAndTheScoreAtLogin) {
  ScriptedBackend& backend = Scripted();
  backend.login.NewlyCreated = true;
  // The stored flag, together with the name in the record, makes the manager push the name at
  // login.
  Prefs::SetInt(StorageKeys::SetPlayerName, 1);
  record.PlayerName = "Sam";
  record.TotalScores = 12;
  Make(Andriod);
  engine.Step(1.0 / 60);
  // Answers the login alone; the calls it sets off are recorded and stay unanswered until
  // ReleaseAll. The second save in the list below belongs to the name update, which saves the
  // record too.
  backend.Release(0);
  // Before IsLogin is set, the statistic of the created-account path is dropped.
  EXPECT_EQ(backend.Kinds(), (Lines{"login", "set data", "name", "set data", "leaderboard"}));
  EXPECT_TRUE(backend.statistics.empty());
  backend.ReleaseAll();
  const Lines infos = Infos();
  EXPECT_NE(std::find(infos.begin(), infos.end(), R"(DisPlay Name Updated Sucessfully{DisplayName: "Sam"})"), infos.end());
}

// ---- Saving and merging

TEST_F(BackendManagerTest, AStoredCopyIsMergedRowByRow) {
  struct Case {
    const char* what;
    GameData local;
    std::string stored;
    GameData expected;
  };
  GameData base{.LevelCompleted = 5, .TotalScores = 40, .Coins = 7, .Cash = 100, .PlayerName = "Sam", .SetPlayerName = false};
  // Changes a copy of base, so each expected record spells out only the fields that differ from
  // it.
  auto with = [&](auto change) {
    GameData d = base;
    change(d);
    return d;
  };
  // Counters keep the larger side field by field: 5, 40, 7 and 100 merged with 9, 1, 70 and 5 give
  // 9, 40, 70 and 100. A copy is checked as a whole before anything is taken from it, so a valid
  // level of 9 beside a cash value that is text leaves the level at 5. The value 4294967296 would
  // become 0 if cut to 32 bits, so it has to be rejected and not converted.
  const std::vector<Case> cases = {
      {"a lower level stays", base, R"({"LevelCompleted":3})", base},
      {"more cash wins", base, R"({"Cash":900})", with([](GameData& d) { d.Cash = 900; })},
      {"every counter only goes up", base, R"({"LevelCompleted":9,"TotalScores":1,"Coins":70,"Cash":5})",
       with([](GameData& d) { d.LevelCompleted = 9; d.Coins = 70; })},
      {"the flag is set", base, R"({"SetPlayerName":true})", with([](GameData& d) { d.SetPlayerName = true; })},
      {"the flag is never cleared", with([](GameData& d) { d.SetPlayerName = true; }), R"({"SetPlayerName":false})",
       with([](GameData& d) { d.SetPlayerName = true; })},
      {"a null name keeps the local one", base, R"({"PlayerName":null})", base},
      {"a missing name keeps the local one", base, R"({"Cash":1})", base},
      {"a stored name wins", base, R"({"PlayerName":"Bo \"the\" \\ \ud83d\ude00"})",
       with([](GameData& d) { d.PlayerName = "Bo \"the\" \\ \xF0\x9F\x98\x80"; })},
      {"not JSON", base, R"({"Cash":9)", base},
      {"not an object", base, R"([1,2])", base},
      {"a bad member spoils the whole copy", base, R"({"LevelCompleted":9,"Cash":"lots"})", base},
      {"a counter beyond int32", base, R"({"Cash":4294967296})", base},
      {"a name that is not text spoils the copy", base, R"({"Cash":900,"PlayerName":5})", base},
      {"a flag that is not true or false spoils the copy", base, R"({"Cash":900,"SetPlayerName":1})", base},
      {"unknown members are ignored", base, R"({"Cash":101,"Gems":5})", with([](GameData& d) { d.Cash = 101; })},
  };
  BackendManager* manager = Make(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    record = c.local;
    // Without this the key left by the previous case would satisfy the HasKey check below.
    Prefs::DeleteKey(StorageKeys::GameData);
    manager->UpdateDataLocally(c.stored, "GameData");
    EXPECT_EQ(record.LevelCompleted, c.expected.LevelCompleted);
    EXPECT_EQ(record.TotalScores, c.expected.TotalScores);
    EXPECT_EQ(record.Coins, c.expected.Coins);
    EXPECT_EQ(record.Cash, c.expected.Cash);
    EXPECT_EQ(record.PlayerName, c.expected.PlayerName);
    EXPECT_EQ(record.SetPlayerName, c.expected.SetPlayerName);
    EXPECT_TRUE(Prefs::HasKey(StorageKeys::GameData)) << "the record is saved again in every case";
  }
  record = base;
  Prefs::DeleteKey(StorageKeys::GameData);
  manager->UpdateDataLocally(R"({"Cash":999})", "SomethingElse");
  EXPECT_EQ(record.Cash, 100) << "only GameData is merged";
  EXPECT_TRUE(Prefs::HasKey(StorageKeys::GameData));
}

TEST_F(BackendManagerTest, CopiesArrivingOutOfOrderStillEndAtTheHighestValues) {
  ScriptedBackend& backend = Scripted();
  BackendManager* manager = Make(PC);
  engine.Step(1.0 / 60);
  backend.Release(0);  // the account existed: the first fetch goes out
  // Each fetch keeps the data that was set when it was made, so changing backend.data afterwards
  // does not alter an answer already held.
  backend.data = std::map<std::string, UserDataRecord>{{"GameData", {R"({"LevelCompleted":8,"Cash":10,"PlayerName":"Newer"})"}}};
  manager->GetUserCustomData("GameData");
  backend.data = std::map<std::string, UserDataRecord>{{"GameData", {R"({"LevelCompleted":3,"Cash":500,"PlayerName":null})"}}};
  manager->GetUserCustomData("GameData");
  // The login also sets off calls of other kinds, so the positions of the fetches are looked up by
  // kind.
  std::vector<std::size_t> fetches;
  for (std::size_t i = 0; i < backend.calls.size(); ++i)
    if (backend.calls[i].kind == "get data") fetches.push_back(i);
  // One fetch from the login and the two made above.
  ASSERT_EQ(fetches.size(), 3u);
  // The later fetch answers first; the first fetch (no copy) answers last.
  backend.Release(fetches[2]);
  // The answer released before this one set the level to 3 and the cash to 500. This one raises
  // the level to 8 and brings the name, while its cash of 10 loses to 500. The last answer has no
  // copy and must change nothing.
  backend.Release(fetches[1]);
  backend.Release(fetches[0]);
  EXPECT_EQ(record.LevelCompleted, 8);
  EXPECT_EQ(record.Cash, 500);
  EXPECT_EQ(record.PlayerName, "Newer");
  // Members are saved in alphabetical order, so these three stand side by side and one search
  // covers both counters.
  EXPECT_NE(Prefs::GetString(StorageKeys::GameData).find(R"("Cash":500,"Coins":0,"LevelCompleted":8)"), std::string::npos);
}

TEST_F(BackendManagerTest, FetchedDataIsAppliedFromItsFirstMatchingEntryOrReportedMissing) {
  ScriptedBackend& backend = Scripted();
  BackendManager* manager = Make(PC);
  engine.Step(1.0 / 60);
  // Answers the login first; the calls it sets off are then answered by ReleaseAll.
  backend.Release(0);
  backend.ReleaseAll();  // no data on the backend
  const Lines none = Infos();
  EXPECT_NE(std::find(none.begin(), none.end(), "Null/NO Data Fetching from Server..."), none.end());
  EXPECT_NE(std::find(none.begin(), none.end(), "GetUserDataRequest {account: the logged-in player, keys: all}"), none.end());

  // The map is sorted by key, so "Another" comes first and the manager has to pass over an entry
  // that does not match.
  backend.data = std::map<std::string, UserDataRecord>{{"Another", {"{}"}}, {"GameData", {R"({"Coins":3})"}}};
  manager->GetUserCustomData("GameData");
  backend.ReleaseAll();
  EXPECT_EQ(record.Coins, 3);

  log.Clear();
  manager->GetUserCustomData("GameData");
  // The newest call is the last in the list, so this fails the fetch made on the line above.
  backend.Fail(backend.calls.size() - 1, {BackendErrorCode::ServiceUnavailable, "down"});
  EXPECT_EQ(Infos(), Lines{"Failed to Fetch Data From Server"});
}

TEST_F(BackendManagerTest, TheSavedRecordRoundTripsAnyNameAndIsOnDiskAtOnce) {
  // The name holds quotes, a backslash, an emoji and text that looks like a cash member, so a save
  // without proper escaping, or a reader that merely searches the text, would give a wrong record.
  record = {.LevelCompleted = 3, .TotalScores = 99, .Coins = 1, .Cash = 2,
            .PlayerName = "He said \"hi\" \\ \xF0\x9F\x98\x80 {\"Cash\":9}", .SetPlayerName = true};
  BackendManager* manager = Make(0);
  manager->SendGameData();

  // A second store reads the file itself, and no frame has run since the save, so this passes only
  // if SendGameData writes to disk straight away.
  KeyValueStore reread(prefsDir / "prefs.json");
  ASSERT_TRUE(reread.Load());
  const std::string saved = reread.GetString(StorageKeys::GameData);
  // Copied before the record is reset, because UpdateDataLocally merges into the record and old
  // values would hide a failed read.
  GameData expected = record;
  record = GameData{};
  manager->UpdateDataLocally(saved, "GameData");
  EXPECT_EQ(record.PlayerName, expected.PlayerName);
  EXPECT_EQ(record.Cash, 2) << "the name's text was not read as a member";
  EXPECT_EQ(record.LevelCompleted, 3);
  EXPECT_EQ(record.TotalScores, 99);
  EXPECT_TRUE(record.SetPlayerName);
}

// ---- Calls before a login, and the manager's own life

TEST_F(BackendManagerTest, BeforeALoginStatisticsAndLeaderboardsDoNothingAndTheRestIsRefused) {
  ScriptedBackend& backend = Scripted();
  BackendManager* manager = Make(0);
  engine.Step(1.0 / 60);
  record.PlayerName = "Sam";
  manager->UpdatePlayerStat("TotalScore", 10);
  manager->GetLeaderboard("TotalScore");
  EXPECT_TRUE(Infos().empty());
  manager->UpdatePlayerDisplayName();
  manager->GetUserCustomData("GameData");
  // No frame is stepped between the calls and this check, so the refusals are reported during the
  // calls. The name update also tries to save the record, which accounts for the JSON line and the
  // refusal after it.
  EXPECT_EQ(Infos(), (Lines{"Setting player display name",
                            R"({"Cash":0,"Coins":0,"LevelCompleted":0,"PlayerName":"Sam","SetPlayerName":false,"TotalScores":0})",
                            kRefused, "Update Player Name ErrorNotLoggedIn", "Failed to Fetch Data From Server"}));
  EXPECT_TRUE(backend.calls.empty());
}

TEST_F(BackendManagerTest, TheLocalBackendsRefusalOfANameIsLoggedWithItsCode) {
  // SQLite keeps a :memory: database off the disk, so the account starts out new.
  Services::InstallBackend(std::make_unique<LocalBackend>(":memory:"));
  BackendManager* manager = Make(PC);
  engine.RunFrames(4);
  ASSERT_TRUE(manager->IsLogin);
  log.Clear();
  record.PlayerName = std::string(26, 'x');
  manager->UpdatePlayerDisplayName();
  engine.RunFrames(2);
  const Lines infos = Infos();
  // The name update logs other lines before its answer arrives, so only the last one is compared.
  EXPECT_EQ(infos.back(), "Update Player Name ErrorInvalidDisplayName");
}

TEST_F(BackendManagerTest, TheLeaderboardAsksForTheTopHundredAndKeepsOnlyTheLatestAnswer) {
  ScriptedBackend& backend = Scripted();
  BackendManager* manager = Make(PC);
  engine.Step(1.0 / 60);
  // Set before the login is answered, because that answer sends the leaderboard request that will
  // carry this row.
  backend.board = std::vector<LeaderboardEntry>{{"Old", "A", 0, 5, LoginProvider::Device}};
  backend.Release(0);  // login: statistic and leaderboard go out
  ASSERT_EQ(backend.boardRequests.size(), 1u);
  EXPECT_EQ(backend.boardRequests[0].StatisticName, "TotalScore");
  EXPECT_EQ(backend.boardRequests[0].StartPosition, 0);
  EXPECT_EQ(backend.boardRequests[0].MaxResultsCount, 100);
  EXPECT_TRUE(backend.boardRequests[0].ShowDisplayName && backend.boardRequests[0].ShowOrigination);

  backend.board = std::vector<LeaderboardEntry>{{"Top", "B", 0, 90, LoginProvider::CustomId},
                                                {"Next", "C", 1, 80, LoginProvider::GameServices}};
  manager->GetLeaderboard("TotalScore");
  // A new request makes the board not ready until its own answer arrives.
  EXPECT_FALSE(manager->IsLeaderboardReady());
  // Noted now so that the newer request can be answered ahead of the one sent at login.
  const std::size_t newer = backend.calls.size() - 1;
  backend.Release(newer);
  backend.ReleaseAll();  // the older answer arrives late
  ASSERT_TRUE(manager->IsLeaderboardReady());
  // If the older answer were accepted, there would be a single row here, "Old".
  ASSERT_EQ(manager->LeaderboardRows().size(), 2u);
  const PlayerData& top = manager->LeaderboardRows()[0];
  EXPECT_EQ(top.DisplayName, "Top");
  EXPECT_EQ(top.PlayerBackendId, "B");
  EXPECT_EQ(top.Position, 0);
  EXPECT_EQ(top.Score, 90);
  EXPECT_EQ(top.origination, LoginProvider::CustomId);

  log.Clear();
  manager->GetLeaderboard("TotalScore");
  backend.Fail(backend.calls.size() - 1, {BackendErrorCode::InternalError, "disk"});
  EXPECT_EQ(Infos(), Lines{"LeaderBoard Failed"});
}

TEST_F(BackendManagerTest, AStatisticFailureIsLoggedWithTheErrorReport) {
  ScriptedBackend& backend = Scripted();
  BackendManager* manager = Make(PC);
  engine.Step(1.0 / 60);
  backend.Release(0);
  log.Clear();
  manager->UpdatePlayerStat("TotalScore", 3);
  backend.Fail(backend.calls.size() - 1, {BackendErrorCode::InvalidStatistic, "too big"});
  // The report, which is the code's name, a colon and the message, follows the fixed text with no
  // space between.
  EXPECT_EQ(Infos(), Lines{"Sending Stat FailedInvalidStatistic: too big"});
  EXPECT_EQ(backend.statistics.back().Statistics.at(0).Version, 0);
}

TEST_F(BackendManagerTest, TheFirstManagerLivesOnAndALaterOneGoesBeforeItsFirstFrame) {
  ScriptedBackend& backend = Scripted();
  // Each load of this scene makes another manager, which is what puts the single instance to the
  // test.
  engine.scenes().Register("MainMenu", [this] { Make(PC); });
  engine.scenes().Register("GamePlay", [] {});
  engine.scenes().LoadScene("MainMenu");
  engine.Step(1.0 / 60);
  BackendManager* first = BackendManager::Instance.Get();
  ASSERT_NE(first, nullptr);
  // MainMenu is loaded twice more, and each time a second manager appears and must be gone within
  // two frames, leaving the first one in place.
  for (const char* scene : {"GamePlay", "MainMenu", "GamePlay", "MainMenu"}) {
    engine.scenes().LoadScene(scene);
    engine.RunFrames(2);
    EXPECT_EQ(BackendManager::Instance.Get(), first) << scene;
    EXPECT_EQ(Object::FindObjectsOfType<BackendManager>().size(), 1u) << scene;
  }
  // A later manager that reached its first frame would log in again and raise this count.
  EXPECT_EQ(backend.Count("login"), 1) << "the run logs in once";
}

}  // namespace
}  // namespace tiptoe
