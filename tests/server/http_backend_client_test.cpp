// The game's HTTP backend client against a real tiptoe-server: the same contract as the local
// backend (answers on the main loop in a later frame, refusals before login), and a server that
// is down failing requests instead of stalling frames.

#include "platform/services/http_backend_client.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <ctime>
#include <map>
#include <optional>
#include <thread>

#include "platform/frame/engine.h"
#include "platform/services/service_dispatch.h"
#include "server_process.h"
#include "support/scratch_directory.h"

namespace tiptoe {
namespace {

using server::ServerProcess;

// Drives the HTTP backend client from a test that owns the frame loop: a call hands its request to
// the client's worker, and the answer reaches its callback while engine_ is stepped. A test
// therefore makes its calls, pumps frames until the callbacks have filled local variables, and
// then checks those variables. The far end is either a tiptoe-server process on a loopback port or
// a CannedServer with fixed replies. Clients and servers are locals of the test body, so they are
// gone before engine_ and dir_ are destroyed. The last test needs none of this and checks the
// error mapping alone.
class HttpBackendClientTest : public ::testing::Test {
 protected:
  // Steps frames until `done` holds; the worker talks to a real process, so this waits in real
  // time, bounded.
  template <class Done>
  bool PumpUntil(Done done) {
    // The limit is wall time and not a frame count, because the loop steps without sleeping and
    // may run thousands of frames while a reply is on its way. A condition that already holds
    // returns true without stepping a frame; a timeout returns false, which the callers'
    // ASSERT_TRUE turns into a failure.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      engine_.Step(1.0 / 60);
    }
    return true;
  }

  std::unique_ptr<HttpBackendClient> ClientFor(int port, double timeout = 5) {
    return std::make_unique<HttpBackendClient>(
        HttpBackendOptions{"http://127.0.0.1:" + std::to_string(port), timeout});
  }

  Engine engine_;
  ScratchDirectory dir_;
};

TEST_F(HttpBackendClientTest, PlaysTheWholeContractAgainstALiveServer) {
  // Port 0 lets the system pick a free port. The ServerProcess constructor blocks until the
  // start-up line is printed, so Port() is known before the client is built from it.
  ServerProcess server({"--listen", "127.0.0.1:0", "--data-dir", dir_.Root().string(), "--rate-limit", "0"});
  auto client = ClientFor(server.Port());
  // The refusal is thrown by the call itself and does not go through the error callback, so no
  // frame has to be pumped for it.
  EXPECT_THROW(client->GetLeaderboard({"TotalScore"}, {}, {}), BackendRefusal);

  std::optional<LoginResult> login;
  // The frame number is taken here and again inside the callback. The strict comparison below
  // fails if the answer is delivered from within the call or in the same frame.
  const std::uint64_t frameOfCall = engine_.time().frameCount;
  std::uint64_t frameOfAnswer = 0;
  client->LoginWithDevice({"tiptoe", "desktop-device-0001", "host", "Linux", true},
                          [&](const LoginResult& r) {
                            login = r;
                            frameOfAnswer = engine_.time().frameCount;
                          },
                          [](const BackendError& e) { ADD_FAILURE() << e.Report(); });
  // No frame has been stepped since the call, so the client must still count as logged out,
  // however quickly the server replied.
  EXPECT_FALSE(client->IsLoggedIn());
  ASSERT_TRUE(PumpUntil([&] { return login.has_value(); }));
  EXPECT_GT(frameOfAnswer, frameOfCall);
  EXPECT_TRUE(login->NewlyCreated);
  EXPECT_TRUE(client->IsLoggedIn());

  bool saved = false, statSent = false;
  std::optional<BackendError> refusedName;
  // The value is itself JSON, with escaped quotes and a non-ASCII letter. It has to survive being
  // wrapped as a string in a request body and is compared whole when it is read back.
  client->UpdateUserData({{{"GameData", R"({"LevelCompleted":2,"PlayerName":"Zoë \"Z\""})"}}},
                         [&](const EmptyResult&) { saved = true; }, {});
  client->UpdateStatistics({{{"TotalScore", 120, 0}}}, [&](const EmptyResult&) { statSent = true; }, {});
  client->UpdateDisplayName({std::string(26, 'x')}, {}, [&](const BackendError& e) { refusedName = e; });
  // All three answers are awaited because the reads below depend on the score and the data having
  // been stored. An accepted name would leave refusedName empty and end in the timeout.
  ASSERT_TRUE(PumpUntil([&] { return saved && statSent && refusedName; }));
  EXPECT_EQ(refusedName->code, BackendErrorCode::InvalidDisplayName);

  std::optional<GetLeaderboardResult> board;
  std::optional<GetUserDataResult> data;
  client->GetLeaderboard({"TotalScore", 0, 100}, [&](const GetLeaderboardResult& r) { board = r; }, {});
  client->GetUserData({}, [&](const GetUserDataResult& r) { data = r; }, {});
  ASSERT_TRUE(PumpUntil([&] { return board && data; }));
  ASSERT_TRUE(board->Leaderboard.has_value());
  // The data directory is new for this test, so the one account that sent a score is the whole
  // board.
  ASSERT_EQ(board->Leaderboard->size(), 1u);
  EXPECT_EQ((*board->Leaderboard)[0].StatValue, 120);
  EXPECT_EQ((*board->Leaderboard)[0].AccountId, login->AccountId);
  EXPECT_EQ((*board->Leaderboard)[0].Origination, LoginProvider::Device);
  ASSERT_TRUE(data->Data.has_value());
  EXPECT_EQ(data->Data->at("GameData").Value, R"({"LevelCompleted":2,"PlayerName":"Zoë \"Z\""})");

  // An empty leaderboard reads as absent, as the local backend answers it.
  std::optional<GetLeaderboardResult> empty;
  client->GetLeaderboard({"NoSuchStat", 0, 10}, [&](const GetLeaderboardResult& r) { empty = r; }, {});
  ASSERT_TRUE(PumpUntil([&] { return empty.has_value(); }));
  EXPECT_FALSE(empty->Leaderboard.has_value());
}

TEST_F(HttpBackendClientTest, AServerThatIsDownFailsTheLoginAsUnavailable) {
  // A port nothing listens on: bind one, note it, close it.
  int port = 0;
  {
    ServerProcess probe({"--listen", "127.0.0.1:0", "--data-dir", dir_.Root().string()});
    port = probe.Port();
    // Stop waits for the process to end, so its listening socket is closed before the client tries
    // the port.
    probe.Stop(SIGKILL);
  }
  auto client = ClientFor(port, 1);
  std::optional<BackendError> failure;
  client->LoginWithCustomId({"tiptoe", "custom-id-1234", true}, [](const LoginResult&) { ADD_FAILURE(); },
                            [&](const BackendError& e) { failure = e; });
  engine_.Step(1.0 / 60);
  ASSERT_TRUE(PumpUntil([&] { return failure.has_value(); }));
  EXPECT_EQ(failure->code, BackendErrorCode::ServiceUnavailable);
  EXPECT_FALSE(client->IsLoggedIn());
}

// Something at the backend's address that answers each path with a fixed status and body: the
// answers the real server never gives.
class CannedServer {
 public:
  // The port is bound before the thread starts, so port_ is set without a race, and the
  // constructor returns once the server is running, so a client can connect at once. A path that
  // is not in the map gets a 404 with no body.
  explicit CannedServer(std::map<std::string, std::pair<int, std::string>> answers) : answers_(std::move(answers)) {
    auto reply = [this](const httplib::Request& request, httplib::Response& response) {
      auto answer = answers_.find(request.path);
      response.status = answer == answers_.end() ? 404 : answer->second.first;
      if (answer != answers_.end()) response.set_content(answer->second.second, "application/json");
    };
    server_.Get(".*", reply);
    server_.Post(".*", reply);
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::yield();
  }
  ~CannedServer() {
    // Stopping makes listen_after_bind return; without it the join would wait forever.
    server_.stop();
    thread_.join();
  }
  int Port() const { return port_; }

 private:
  // Constant because httplib's request threads read it without a lock.
  const std::map<std::string, std::pair<int, std::string>> answers_;
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

TEST_F(HttpBackendClientTest, ALoginAnswerWithMembersOfTheWrongTypeFailsTheLoginInsteadOfEndingTheGame) {
  // A day ahead, so in the first three answers the expiry is valid and the one member of the wrong
  // type is the only reason to fail.
  const std::string expires = std::to_string(std::time(nullptr) + 86400);
  const std::vector<std::string> answers = {
      R"({"created":"yes","playerId":"p1","token":"t","expiresAt":)" + expires + "}",
      R"({"created":true,"playerId":5,"token":"t","expiresAt":)" + expires + "}",
      R"({"created":true,"playerId":"p1","token":7,"expiresAt":)" + expires + "}",
      R"({"created":true,"playerId":"p1","token":"t","expiresAt":"tomorrow"})",
  };
  for (const std::string& answer : answers) {
    SCOPED_TRACE(answer);
    // Each answer gets its own server and client, so no session carries over from one case to the
    // next.
    CannedServer canned({{"/v1/login", {200, answer}}});
    auto client = ClientFor(canned.Port());
    std::optional<BackendError> failure;
    client->LoginWithCustomId({"tiptoe", "custom-id-1234", true}, [](const LoginResult&) { ADD_FAILURE(); },
                              [&](const BackendError& e) { failure = e; });
    ASSERT_TRUE(PumpUntil([&] { return failure.has_value(); }));
    EXPECT_EQ(failure->code, BackendErrorCode::InternalError);
    EXPECT_FALSE(client->IsLoggedIn());
  }

  // A session about to run out is renewed first; a renewal that cannot be read keeps the old token.
  const std::string soon = std::to_string(std::time(nullptr) + 10);
  // The refresh reply has status 200, but its token is a number and its expiry is text. The
  // leaderboard reply does not depend on the token sent, so the check is that the call still
  // completes without an error.
  CannedServer canned({{"/v1/login", {200, R"({"created":true,"playerId":"p1","token":"t","expiresAt":)" + soon + "}"}},
                       {"/v1/session/refresh", {200, R"({"token":5,"expiresAt":"later"})"}},
                       {"/v1/leaderboard", {200, R"({"entries":[]})"}}});
  auto client = ClientFor(canned.Port());
  bool loggedIn = false;
  std::optional<GetLeaderboardResult> board;
  client->LoginWithCustomId({"tiptoe", "custom-id-1234", true}, [&](const LoginResult&) { loggedIn = true; }, {});
  ASSERT_TRUE(PumpUntil([&] { return loggedIn; }));
  client->GetLeaderboard({"TotalScore", 0, 100}, [&](const GetLeaderboardResult& r) { board = r; },
                         [](const BackendError& e) { ADD_FAILURE() << e.Report(); });
  ASSERT_TRUE(PumpUntil([&] { return board.has_value(); }));
  EXPECT_FALSE(board->Leaderboard.has_value());
}

TEST_F(HttpBackendClientTest, ALoginAnsweredAfterItsClientIsGoneStillReachesItsCaller) {
  CannedServer canned({{"/v1/login", {200, R"({"created":true,"playerId":"p1","token":"t","expiresAt":4102444800})"}}});
  auto client = ClientFor(canned.Port());
  bool answered = false;
  client->LoginWithCustomId({"tiptoe", "custom-id-1234", true}, [&](const LoginResult&) { answered = true; }, {});
  // The worker has posted the answer; the client is replaced before the main loop delivers it.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  // Waits without stepping the engine, since a step would deliver the answer while the client
  // still exists.
  while (ServiceDispatch::Current().PendingCount() == 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // Exactly one answer must be queued before the client goes; otherwise the step below would not
  // exercise a delivery that outlives its client.
  ASSERT_EQ(ServiceDispatch::Current().PendingCount(), 1u);
  client.reset();
  engine_.Step(1.0 / 60);
  EXPECT_TRUE(answered);
}

TEST(HttpBackendErrors, RefusalsMapOntoTheContractsCodes) {
  struct Case {
    const char* kind;
    int status;
    const char* body;
    BackendErrorCode code;
  };
  // The code depends on the request kind, the status and the error word together. A 400 with
  // out_of_range becomes InvalidLogin, InvalidStatistic or InvalidRequest by kind, while a login's
  // 404 is told apart by its error word. An error member that is not text falls back to the kind's
  // own code, so data with 400 gives InvalidData.
  const Case cases[] = {
      {"login", 0, "", BackendErrorCode::ServiceUnavailable},
      {"login", 404, R"({"error":"unknown_title"})", BackendErrorCode::InvalidTitle},
      {"login", 404, R"({"error":"account_not_found"})", BackendErrorCode::AccountNotFound},
      {"login", 400, R"({"error":"out_of_range"})", BackendErrorCode::InvalidLogin},
      {"display-name", 400, R"({"error":"invalid_name"})", BackendErrorCode::InvalidDisplayName},
      {"statistics", 400, R"({"error":"out_of_range"})", BackendErrorCode::InvalidStatistic},
      {"data", 413, R"({"error":"payload_too_large"})", BackendErrorCode::InvalidData},
      {"leaderboard", 400, R"({"error":"out_of_range"})", BackendErrorCode::InvalidRequest},
      {"data", 401, R"({"error":"token_expired"})", BackendErrorCode::NotLoggedIn},
      {"data", 429, R"({"error":"rate_limited"})", BackendErrorCode::ServiceUnavailable},
      {"data", 503, "", BackendErrorCode::ServiceUnavailable},
      {"data", 500, "not json", BackendErrorCode::InternalError},
      {"data", 400, R"({"error":5})", BackendErrorCode::InvalidData},
  };
  for (const Case& c : cases) {
    BackendError error = BackendErrorForReply(c.kind, {c.status, c.body});
    EXPECT_EQ(error.code, c.code) << c.kind << " " << c.status << " " << c.body;
    // A message is required even when the reply had an empty body or one that is not JSON.
    EXPECT_FALSE(error.message.empty());
  }
}

}  // namespace
}  // namespace tiptoe
