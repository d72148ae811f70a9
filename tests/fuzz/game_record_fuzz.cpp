// Fuzzes the saved progress record: the "GameData" JSON that the backend manager takes from the
// local store or the backend and merges into the run's record. Merging must never crash or throw;
// counters never go down, and the copy it saves merges back
// into the same record without changing it.
//
// Input: the stored record's text:
//   {"Cash":100,"Coins":0,"LevelCompleted":5,"PlayerName":"Sam","SetPlayerName":true,"TotalScores":40}

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "core/game_data.h"
#include "core/storage_keys.h"
#include "fuzz/fuzz_support.h"
#include "platform/frame/engine.h"
#include "platform/objects/game_object.h"
#include "platform/services/services.h"
#include "platform/services/unreachable_backend.h"
#include "platform/storage/prefs.h"
#include "services/backend_manager.h"

using namespace tiptoe;

namespace {

struct Harness {
  ScopedServices services;
  Engine engine;
  GameData record;
  BackendManager* manager = nullptr;

  Harness() {
    Services::SetDevice({"0123456789abcdef0123456789abcdef", "fuzzbox", "Linux"});
    Services::SetBackendConfig({.titleId = "tiptoe", .userName = "TESTUSER", .userPassword = "", .customId = ""});
    Services::InstallBackend(std::make_unique<UnreachableBackend>("the fuzz run has no backend"));
    manager = GameObject::Create("Backend")->AddComponent<BackendManager>();
    manager->Gdata = &record;
    engine.Step(1.0 / 60);
  }
};

bool Same(const GameData& a, const GameData& b) {
  return a.LevelCompleted == b.LevelCompleted && a.TotalScores == b.TotalScores && a.Coins == b.Coins &&
         a.Cash == b.Cash && a.PlayerName == b.PlayerName && a.SetPlayerName == b.SetPlayerName;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog();
  static Harness* harness = new Harness();  // one engine for the whole run
  GameData start;
  start.LevelCompleted = 3;
  start.Cash = 50;
  start.PlayerName = "Sam";
  GameData& record = harness->record;
  record = start;

  harness->manager->UpdateDataLocally(std::string(fuzz::Text(data, size)), "GameData");
  harness->engine.Step(1.0 / 60);  // the upload's answer
  if (record.LevelCompleted < start.LevelCompleted || record.TotalScores < start.TotalScores ||
      record.Coins < start.Coins || record.Cash < start.Cash)
    std::abort();

  const GameData merged = record;
  harness->manager->UpdateDataLocally(Prefs::GetString(StorageKeys::GameData), "GameData");
  harness->engine.Step(1.0 / 60);
  if (!Same(record, merged)) std::abort();
  return 0;
}
