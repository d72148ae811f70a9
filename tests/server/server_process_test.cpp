// The real executable: its start-up line, stopping cleanly, surviving SIGKILL without losing an
// acknowledged write, and two instances sharing one PostgreSQL.

#include <nlohmann/json.hpp>

#include <atomic>
#include <fstream>

#include "server_fixture.h"
#include "server_process.h"

namespace tiptoe::server {
namespace {

using nlohmann::json;

// Creates the account if the id is new. A missing reply or a status other than 200 gives an empty
// token, which callers must check.
std::string LoginToken(httplib::Client& client, const std::string& id) {
  auto answer = client.Post("/v1/login", json{{"title", "tiptoe"}, {"kind", "device"}, {"id", id}, {"create", true}}.dump(),
                            "application/json");
  if (!answer || answer->status != 200) return "";
  return json::parse(answer->body)["token"].get<std::string>();
}

TEST(ServerProcess, SaysWhereItListensAndStopsCleanlyOnSigterm) {
  ScratchDirectory dir;
  ServerProcess server({"--listen", "127.0.0.1:0", "--data-dir", dir.Root().string()});
  EXPECT_NE(server.StartLine().find("listening on http://127.0.0.1:"), std::string::npos) << server.StartLine();
  EXPECT_NE(server.StartLine().find("store: SQLite at "), std::string::npos) << server.StartLine();
  ASSERT_GT(server.Port(), 0);
  auto health = server.Client()->Get("/v1/health");
  ASSERT_TRUE(health);
  EXPECT_EQ(health->status, 200);
  int status = server.Stop(SIGTERM);
  // A process killed by the signal fails WIFEXITED, so this demands that the server handles
  // SIGTERM and returns 0 itself.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

TEST(ServerProcess, HelpListsEveryOption) {
  FILE* help = ::popen(TIPTOE_SERVER_EXECUTABLE " --help", "r");
  ASSERT_NE(help, nullptr);
  std::string text;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, help)) text += buffer;
  // The output is read to its end first, so the program can finish writing before its exit status
  // is collected.
  EXPECT_EQ(::pclose(help), 0);
  for (const char* option : {"--listen", "--data-dir", "--database", "--title", "--threads", "--token-lifetime",
                             "--token-secret-file", "--rate-limit", "--rate-burst", "--io-timeout", "--full-sync"}) {
    EXPECT_NE(text.find(option), std::string::npos) << option;
  }
}

TEST(ServerProcess, OversizedTruncatedAndSlowRequestsLeaveItServing) {
  ScratchDirectory dir;
  ServerProcess server({"--listen", "127.0.0.1:0", "--data-dir", dir.Root().string(), "--io-timeout", "1"});
  auto client = server.Client();
  // The body is 409,600 bytes. The server must still send a proper 413 reply and not just drop the
  // connection.
  auto big = client->Post("/v1/login", std::string(400 * 1024, 'x'), "application/json");
  ASSERT_TRUE(big);
  EXPECT_EQ(big->status, 413);
  EXPECT_EQ(json::parse(big->body)["error"], "payload_too_large");

  // A body shorter than it says, then a client that goes quiet: each is cut off, nothing else.
  httplib::Client raw("127.0.0.1", server.Port());
  // The first request announces 100 bytes and sends 4, the second never sends the blank line that
  // ends its headers, and the third is not HTTP.
  for (const char* request : {"POST /v1/login HTTP/1.1\r\nHost: x\r\nContent-Length: 100\r\n\r\n{\"ti",
                              "GET /v1/health HTTP/1.1\r\nHost: x\r\n", "\x16\x03\x01 not http at all\r\n\r\n"}) {
    httplib::Client probe("127.0.0.1", server.Port());
    // A plain socket is needed because an HTTP client library would only send well-formed
    // requests.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(server.Port()));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // MSG_NOSIGNAL turns a write to a closed connection into an error return; otherwise SIGPIPE
    // could end the whole test program.
    ASSERT_GT(::send(fd, request, std::strlen(request), MSG_NOSIGNAL), 0);
    char reply[512];
    // This socket has no timeout of its own, so the wait ends through the server's --io-timeout of
    // 1. A close or a reset, giving 0 or -1, is accepted as well as a reply. One byte stays free
    // for the terminator.
    ssize_t got = ::recv(fd, reply, sizeof reply - 1, 0);  // the server closes or answers within its timeout
    if (got > 0) {
      reply[got] = 0;
      // Matches statuses such as 500 or 503; a 4xx reply passes.
      EXPECT_EQ(std::strstr(reply, " 50"), nullptr) << reply;
    }
    ::close(fd);
  }
  auto health = client->Get("/v1/health");
  ASSERT_TRUE(health);
  EXPECT_EQ(health->status, 200);
}

// Writes numbered values one after another and kills the server mid-burst; after a restart the
// stored value is at least the last one the server acknowledged.
void ExpectNoAcknowledgedWriteLost(std::vector<std::string> arguments) {
  // Shared between the writer thread and this one, hence atomic; -1 means nothing has been
  // acknowledged yet.
  std::atomic<int> lastAcknowledged{-1};
  std::string token;
  {
    // The block ends the first server's life before a second one starts on the same data.
    ServerProcess server(arguments);
    ASSERT_GT(server.Port(), 0) << server.StartLine();
    auto client = server.Client();
    token = LoginToken(*client, "device-kill-test");
    ASSERT_FALSE(token.empty());
    httplib::Headers auth{{"Authorization", "Bearer " + token}};
    std::atomic<bool> stop{false};
    std::thread writer([&] {
      auto writerClient = server.Client();
      for (int i = 0; !stop; ++i) {
        auto answer = writerClient->Post("/v1/player/data", auth, json{{"data", {{"n", std::to_string(i)}}}}.dump(),
                                         "application/json");
        // Once the server is killed the request fails and the loop ends without counting that
        // write, whose fate is unknown.
        if (!answer || answer->status != 200) break;
        lastAcknowledged = i;
      }
    });
    // Kill it in the middle of the burst, once a good number of writes went through.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (lastAcknowledged < 200 && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    // The kill comes before the stop flag so that it lands while writes are still under way;
    // setting the flag first could let the burst finish. The join must come before the block ends,
    // since the thread uses server and stop by reference.
    server.Stop(SIGKILL);
    stop = true;
    writer.join();
  }
  // If the writer broke off early, the loop above waits out its 20 seconds and the test fails
  // here, since too short a burst would prove little.
  ASSERT_GE(lastAcknowledged, 200) << "the burst stopped early";
  ServerProcess restarted(arguments);
  // Uses the token from before the kill, so the restarted server must still accept it. The client
  // is new because port 0 may give another port.
  auto answer = restarted.Client()->Get("/v1/player/data", {{"Authorization", "Bearer " + token}});
  ASSERT_TRUE(answer);
  ASSERT_EQ(answer->status, 200) << answer->body;
  int stored = std::stoi(json::parse(answer->body)["data"]["n"].get<std::string>());
  // Values only grow, so comparing numbers is enough. If 250 was acknowledged and 251 was stored
  // but its reply was lost, 251 passes; 249 would mean a lost write.
  EXPECT_GE(stored, lastAcknowledged.load());
}

TEST(ServerProcess, ASigkillLosesNoAcknowledgedWriteOnSqlite) {
  ScratchDirectory dir;
  ExpectNoAcknowledgedWriteLost({"--listen", "127.0.0.1:0", "--data-dir", dir.Root().string(), "--rate-limit", "0"});
}

TEST(ServerProcess, ASigkillLosesNoAcknowledgedWriteOnPostgresql) {
  if (!PostgresUrl()) GTEST_SKIP() << "no PostgreSQL cluster (TIPTOE_TEST_POSTGRES_URL)";
  ScratchDirectory dir;
  ExpectNoAcknowledgedWriteLost(
      {"--listen", "127.0.0.1:0", "--data-dir", dir.Root().string(), "--rate-limit", "0", "--database", PostgresUrl()});
}

TEST(ServerProcess, TwoInstancesOnOnePostgresqlServeTheSamePlayers) {
  if (!PostgresUrl()) GTEST_SKIP() << "no PostgreSQL cluster (TIPTOE_TEST_POSTGRES_URL)";
  ScratchDirectory dir;
  // Both instances read the same secret, so a token issued by the first is accepted by the second.
  dir.Write("secret", std::string(48, 'k') + "\n");
  // Each instance gets a data directory of its own, leaving the database and the secret file as
  // all they share.
  auto arguments = [&](const char* sub) {
    return std::vector<std::string>{"--listen", "127.0.0.1:0", "--data-dir", (dir / sub).string(), "--database",
                                    PostgresUrl(), "--token-secret-file", (dir / "secret").string()};
  };
  ServerProcess first(arguments("a"));
  ServerProcess second(arguments("b"));
  // The random part keeps the id new even if the database still holds accounts from earlier runs.
  std::string id = "device-two-instances-" + NewPlayerId();
  auto one = first.Client();
  std::string token = LoginToken(*one, id);
  ASSERT_FALSE(token.empty());
  httplib::Headers auth{{"Authorization", "Bearer " + token}};
  ASSERT_EQ(one->Post("/v1/player/data", auth, R"({"data":{"GameData":"{\"LevelCompleted\":4}"}})", "application/json")
                ->status,
            200);
  auto read = second.Client()->Get("/v1/player/data", auth);
  ASSERT_TRUE(read);
  ASSERT_EQ(read->status, 200) << read->body;
  // The value is a string that happens to contain JSON, and it must come back as that same text,
  // not as a parsed object.
  EXPECT_EQ(json::parse(read->body)["data"]["GameData"], "{\"LevelCompleted\":4}");
  // Logging in again through the other instance finds the same account.
  auto again = second.Client()->Post("/v1/login", json{{"title", "tiptoe"}, {"kind", "device"}, {"id", id}}.dump(),
                                     "application/json");
  ASSERT_TRUE(again);
  EXPECT_FALSE(json::parse(again->body)["created"].get<bool>());
}

}  // namespace
}  // namespace tiptoe::server
