// The game itself against a live tiptoe-server: the real executable, headless, with
// backend.mode = http. Progress saved by one installation is fetched by another that logs in
// with the same id, and the leaderboard holds every player.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>

#include "server_process.h"
#include "support/scratch_directory.h"

namespace tiptoe::server {
namespace {

using nlohmann::json;

json GameDataIn(const std::filesystem::path& dataDir) {
  std::ifstream in(dataDir / "prefs.json");
  json prefs = json::parse(in, nullptr, false);
  if (!prefs.is_object() || !prefs.contains("GameData")) return json();
  return json::parse(prefs["GameData"].get<std::string>(), nullptr, false);
}

// What a machine has stored before the run: the progress record, and whether a name was entered.
void SeedGameData(const std::filesystem::path& dataDir, const json& record, bool nameEntered) {
  std::filesystem::create_directories(dataDir);
  json prefs = {{"GameData", record.dump()}};
  if (nameEntered) prefs["SetPlayerName"] = 1;
  std::ofstream(dataDir / "prefs.json") << prefs.dump();
}

// Runs the game headless for two seconds of game time, logged in with `customId`.
int RunGame(const std::filesystem::path& dataDir, int port, const std::string& customId) {
  std::string command = "TIPTOE_BACKEND__MODE=http TIPTOE_BACKEND__URL=http://127.0.0.1:" + std::to_string(port) +
                        " TIPTOE_BACKEND__CUSTOM_ID=" + customId + " SDL_AUDIODRIVER=dummy " TIPTOE_EXECUTABLE
                        " --headless --seconds 2 --data-dir '" + dataDir.string() + "' > '" + dataDir.string() +
                        ".log' 2>&1";
  return std::system(command.c_str());
}

TEST(GameAgainstServer, ProgressFollowsThePlayerAndTheLeaderboardHoldsEveryone) {
  ScratchDirectory dir;
  ServerProcess server({"--listen", "127.0.0.1:0", "--data-dir", (dir / "server").string(), "--rate-limit", "0"});
  ASSERT_GT(server.Port(), 0);

  // First machine: a player with progress logs in for the first time; the account is created and
  // the record uploaded.
  SeedGameData(dir / "first", {{"LevelCompleted", 3}, {"TotalScores", 140}, {"Cash", 20}, {"Coins", 0},
                               {"PlayerName", "Ann"}, {"SetPlayerName", true}},
               true);
  ASSERT_EQ(RunGame(dir / "first", server.Port(), "player-one-0001"), 0);
  std::ifstream firstLog(dir / "first.log");
  std::string log((std::istreambuf_iterator<char>(firstLog)), {});
  EXPECT_NE(log.find("User Created First Time"), std::string::npos) << log;
  EXPECT_NE(log.find("Data Send to Cloudlark Server Sucessfully"), std::string::npos) << log;

  // Another player on another machine; the leaderboard then shows both.
  SeedGameData(dir / "third", {{"LevelCompleted", 1}, {"TotalScores", 60}, {"Cash", 0}, {"Coins", 0},
                               {"PlayerName", nullptr}, {"SetPlayerName", false}},
               false);
  ASSERT_EQ(RunGame(dir / "third", server.Port(), "player-two-0002"), 0);
  auto client = server.Client();
  auto login = client->Post("/v1/login", R"({"title":"tiptoe","kind":"custom","id":"leaderboard-reader","create":true})",
                            "application/json");
  ASSERT_TRUE(login);
  httplib::Headers auth{{"Authorization", "Bearer " + json::parse(login->body)["token"].get<std::string>()}};
  auto board = client->Get("/v1/leaderboard?statistic=TotalScore", auth);
  ASSERT_TRUE(board);
  json entries = json::parse(board->body)["entries"];
  ASSERT_EQ(entries.size(), 2u) << board->body;
  EXPECT_EQ(entries[0]["value"], 140);
  EXPECT_EQ(entries[0]["displayName"], "Ann");
  EXPECT_EQ(entries[1]["value"], 60);

  // A new machine with nothing stored: the first player gets their progress back.
  ASSERT_EQ(RunGame(dir / "second", server.Port(), "player-one-0001"), 0);
  json fetched = GameDataIn(dir / "second");
  EXPECT_EQ(fetched.value("LevelCompleted", -1), 3) << fetched.dump();
  EXPECT_EQ(fetched.value("PlayerName", ""), "Ann");
}

}  // namespace
}  // namespace tiptoe::server
