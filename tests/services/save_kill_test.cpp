// A game killed while it saves: the store and the backend's database must open afterwards with
// the record of the last save or of the one under way, never torn and never moved aside.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/storage_keys.h"
#include "platform/frame/engine.h"
#include "platform/json/json.h"
#include "platform/log/debug_log.h"
#include "platform/objects/game_object.h"
#include "platform/services/local_backend.h"
#include "platform/services/services.h"
#include "platform/storage/prefs.h"
#include "services/backend_manager.h"
#include "support/scratch_directory.h"

namespace tiptoe {
namespace {

constexpr const char* kCustomId = "kill-test-player";

// The child: logs in once, then saves a rising record for ever, reporting each finished save.
[[noreturn]] void SaveForever(const std::filesystem::path& dir, int reportFd) {
  Debug::SetConsoleEnabled(false);
  Engine engine{EngineSetup{.preferences = OpenPrefsFile(dir / "prefs.json")}};
  Services::InstallBackend(std::make_unique<LocalBackend>(dir / "backend.sqlite3"));
  BackendConfig config;
  config.customId = kCustomId;
  Services::SetBackendConfig(config);
  GameData record;
  GameObject* holder = GameObject::Create("Backend");
  BackendManager* manager = holder->AddComponent<BackendManager>();
  manager->PC = true;
  manager->Gdata = &record;
  engine.RunFrames(4);
  if (!manager->IsLogin) _exit(3);
  record.PlayerName = "Kill \"me\" \xF0\x9F\x98\x80";
  for (int save = record.TotalScores + 1;; ++save) {
    record.TotalScores = save;
    record.LevelCompleted = save % 10;
    manager->SendGameData();
    engine.Step(1.0 / 60);
    if (write(reportFd, &save, sizeof save) != sizeof save) _exit(4);
  }
}

// The record's score, or -1 when the text is no whole record.
int SavedScore(const std::string& text) {
  const Result<Json> record = ParseJson(text);
  const Json* name = record ? record->find("PlayerName") : nullptr;
  const Json* score = record ? record->find("TotalScores") : nullptr;
  if (!name || !score || score->kind() != JsonKind::Integer) {
    ADD_FAILURE() << "not a whole record: " << text;
    return -1;
  }
  EXPECT_EQ(*name, Json("Kill \"me\" \xF0\x9F\x98\x80"));
  return static_cast<int>(score->as_int64());
}

TEST(SaveKill, AGameKilledWhileSavingLeavesTheOldOrTheNewRecordInTheStoreAndTheDatabase) {
  ScratchDirectory dir;
  int lastSeen = 0;
  for (int round = 0; round < 8; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeFds[0]);
      SaveForever(dir.Root(), pipeFds[1]);
    }
    close(pipeFds[1]);
    // Kill it a different number of saves in each round, at once after hearing of a save.
    int reported = 0;
    for (int heard = 0; heard < 2 + round * 3;) {
      ASSERT_EQ(read(pipeFds[0], &reported, sizeof reported), static_cast<ssize_t>(sizeof reported))
          << "the saving game stopped early";
      ++heard;
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(pipeFds[0]);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_GT(reported, lastSeen) << "each run goes on from the record the last one left";

    LogCapture log;
    KeyValueStore store(dir / "prefs.json");
    ASSERT_TRUE(store.Load());
    const int local = SavedScore(store.GetString(StorageKeys::GameData));

    Engine engine;
    LocalBackend backend(dir / "backend.sqlite3");
    std::optional<LoginResult> login;
    backend.LoginWithCustomId({.TitleId = "tiptoe", .CustomId = kCustomId}, [&](const LoginResult& r) { login = r; },
                              [](const BackendError& e) { ADD_FAILURE() << e.Report(); });
    engine.Step(1.0 / 60);
    ASSERT_TRUE(login);
    EXPECT_FALSE(login->NewlyCreated);
    std::optional<std::string> uploaded;
    backend.GetUserData({}, [&](const GetUserDataResult& r) { uploaded = r.Data->at("GameData").Value; },
                        [](const BackendError& e) { ADD_FAILURE() << e.Report(); });
    engine.Step(1.0 / 60);
    ASSERT_TRUE(uploaded);
    const int remote = SavedScore(*uploaded);

    // Saved locally first, then uploaded: the two differ by the save under way at most.
    EXPECT_GE(remote, reported);
    EXPECT_TRUE(local == remote || local == remote + 1) << "local " << local << ", uploaded " << remote;
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "moved"), 0) << "nothing was found torn";
    lastSeen = local;
  }
}

}  // namespace
}  // namespace tiptoe
