/*
 * Drives the API in process, without sockets, so the same tests can run over either database. The
 * test parameter picks the store: SetUp builds a connection pool, a migrated store over it and an
 * Api on top, in that order, since each needs the one before. Login and NewPlayer go through Call,
 * which builds a request, hands it to the Api and returns the reply both raw and parsed.
 */
#pragma once
// The API over each store: SQLite in a scratch directory always, PostgreSQL when the test run
// has a throw-away cluster (scripts/test starts one and sets TIPTOE_TEST_POSTGRES_URL).
// Each test gets a title of its own, so tests sharing one PostgreSQL database do not meet.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <memory>
#include <string>

#include "server/api.h"
#include "server/game_store.h"
#include "server/postgres_connection.h"
#include "server/sqlite_connection.h"
#include "support/scratch_directory.h"

namespace tiptoe::server {

// A variable that is set but empty counts as unset.
inline const char* PostgresUrl() {
  const char* url = std::getenv("TIPTOE_TEST_POSTGRES_URL");
  return url && *url ? url : nullptr;
}

// For "postgresql" the URL must be present, because a std::string cannot be built from null; SetUp
// skips such tests first. Other kinds get SQLite.
inline std::unique_ptr<ConnectionPool> MakePool(const std::string& kind, const std::filesystem::path& dir) {
  if (kind == "postgresql") {
    std::string url = PostgresUrl();
    return std::make_unique<ConnectionPool>([url] { return std::make_unique<PostgresConnection>(url); }, 4);
  }
  auto file = dir / "store.sqlite3";
  return std::make_unique<ConnectionPool>([file] { return std::make_unique<SqliteConnection>(file, false); }, 4);
}

struct Answer {
  int status = 0;
  nlohmann::json body;
  ApiResponse raw;
};

class ServerApiTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    if (GetParam() == "postgresql" && !PostgresUrl()) GTEST_SKIP() << "no PostgreSQL cluster (TIPTOE_TEST_POSTGRES_URL)";
    pool_ = MakePool(GetParam(), scratch_.Root());
    store_ = std::make_unique<GameStore>(*pool_);
    store_->Migrate();
    title_ = "T" + NewPlayerId();
    // The clock callback reads now_ at each call, so a test moves time by assigning to it.
    api_ = std::make_unique<Api>(*store_, tokens_, limiter_, std::set<std::string>{title_}, GetParam(),
                                 [this] { return now_; });
  }

  Answer Call(const std::string& method, const std::string& path, const std::string& body = "",
              const std::string& token = "", std::multimap<std::string, std::string> query = {}) {
    ApiRequest request{method, path, std::move(query), token.empty() ? "" : "Bearer " + token, body, "127.0.0.1"};
    Answer answer;
    answer.raw = api_->Handle(request);
    answer.status = answer.raw.status;
    // With exceptions off, a body that is not JSON yields a discarded value; raw keeps the text.
    answer.body = nlohmann::json::parse(answer.raw.body, nullptr, false);
    return answer;
  }

  Answer Login(const std::string& kind, const std::string& id, bool create = true) {
    nlohmann::json body = {{"title", title_}, {"kind", kind}, {"id", id}, {"create", create}};
    return Call("POST", "/v1/login", body.dump());
  }
  // Logs a new device in and answers its token.
  std::string NewPlayer(const std::string& id, std::string* playerId = nullptr) {
    Answer answer = Login("device", id);
    // EXPECT is used because ASSERT cannot return from a function with a result.
    EXPECT_EQ(answer.status, 200) << answer.raw.body;
    if (playerId) *playerId = answer.body.value("playerId", "");
    return answer.body.value("token", "");
  }

  // Declared first and so destroyed last, after the pool that uses its files.
  ScratchDirectory scratch_;
  std::unique_ptr<ConnectionPool> pool_;
  std::unique_ptr<GameStore> store_;
  SessionTokens tokens_{std::string(40, 's'), 3600};
  RateLimiter limiter_{0, 1};
  std::string title_;
  double now_ = 1'800'000'000;
  std::unique_ptr<Api> api_;
};

inline std::string StoreName(const ::testing::TestParamInfo<std::string>& info) { return info.param; }

}  // namespace tiptoe::server
