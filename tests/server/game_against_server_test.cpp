// The game itself against a live tiptoe-server: the real executable, headless, with
// backend.mode = http. Progress saved by one installation is fetched by another that logs in
// with the same id, and the leaderboard holds every player.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "server_process.h"
#include "support/scratch_directory.h"

namespace tiptoe::server {
namespace {

using nlohmann::json;

// A scenario script's quoted text.
std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// Plays the game headless from the main menu on a fresh installation, logged in with `customId`:
// `before` stores what the machine holds, the run lasts until the log shows `untilLog` (as long as
// the server takes to answer), then `checks` run. A scenario script, through the executable.
int RunGame(const std::filesystem::path& script, int port, const std::string& customId, const std::string& before,
            const std::string& untilLog, const std::string& checks = "") {
  std::ofstream(script) << "setting backend.mode http\n"
                        << "setting backend.url http://127.0.0.1:" << port << "\n"
                        << "setting backend.custom_id " << customId << "\n"
                        << before << "start MainMenu\n"
                        // Headless frames run far faster than real time: a limit of ten hours of
                        // game time still ends within seconds once the answer is in, and leaves a
                        // loaded machine's server all the frames it needs.
                        << "until-log " << Quoted(untilLog) << " 36000\n"
                        << checks;
  std::string command =
      "SDL_AUDIODRIVER=dummy " TIPTOE_EXECUTABLE " play '" + script.string() + "' > '" + script.string() + ".log' 2>&1";
  return std::system(command.c_str());
}

std::string Log(const std::filesystem::path& script) {
  std::ifstream in(script.string() + ".log");
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

TEST(GameAgainstServer, ProgressFollowsThePlayerAndTheLeaderboardHoldsEveryone) {
  ScratchDirectory dir;
  ServerProcess server({"--listen", "127.0.0.1:0", "--data-dir", (dir / "server").string(), "--rate-limit", "0"});
  ASSERT_GT(server.Port(), 0);

  // First machine: a player with progress and a name logs in for the first time; the account is
  // created, the record uploaded and the score sent.
  const json ann = {{"LevelCompleted", 3}, {"TotalScores", 140}, {"Cash", 20}, {"Coins", 0},
                    {"PlayerName", "Ann"},  {"SetPlayerName", true}};
  EXPECT_EQ(RunGame(dir / "first.play", server.Port(), "player-one-0001",
                    "pref GameData " + Quoted(ann.dump()) + "\npref SetPlayerName 1\n", "Stats Updated Succesfully"),
            0)
      << Log(dir / "first.play");

  // Another player on another machine; the leaderboard then shows both.
  const json bob = {{"LevelCompleted", 1}, {"TotalScores", 60}, {"Cash", 0}, {"Coins", 0},
                    {"PlayerName", nullptr}, {"SetPlayerName", false}};
  EXPECT_EQ(RunGame(dir / "second.play", server.Port(), "player-two-0002", "pref GameData " + Quoted(bob.dump()) + "\n",
                    "Stats Updated Succesfully"),
            0)
      << Log(dir / "second.play");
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

  // A new machine with nothing stored: the first player gets their progress back once the
  // fetched copy is merged, saved and uploaded again.
  EXPECT_EQ(RunGame(dir / "third.play", server.Port(), "player-one-0001", "",
                    "Data Send to Cloudlark Server Sucessfully",
                    "expect GameData.LevelCompleted 3\nexpect GameData.PlayerName \"Ann\"\n"),
            0)
      << Log(dir / "third.play");
}

}  // namespace
}  // namespace tiptoe::server
