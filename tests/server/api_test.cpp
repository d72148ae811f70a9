// The API's promises, against each store: logins, tokens, names, statistics, leaderboards, data.

#include "server_fixture.h"

namespace tiptoe::server {
namespace {

using nlohmann::json;

// The `created` flag separates the two outcomes of the same call: the first login with an id makes
// the account and reports true, while a repeat reports false and must give back the same
// `playerId`.
TEST_P(ServerApiTest, ALoginCreatesTheAccountOnceAndThenFindsIt) {
  Answer first = Login("custom", "custom-player-1");
  ASSERT_EQ(first.status, 200) << first.raw.body;
  EXPECT_TRUE(first.body["created"].get<bool>());
  Answer again = Login("custom", "custom-player-1");
  ASSERT_EQ(again.status, 200);
  EXPECT_FALSE(again.body["created"].get<bool>());
  EXPECT_EQ(again.body["playerId"], first.body["playerId"]);
  // The same id through another kind of login is another account.
  EXPECT_NE(Login("services", "custom-player-1").body["playerId"], first.body["playerId"]);
}

// Each row gives an expected HTTP status and the error word that names the reason. Several rows
// share status 400, so the word is what shows that the intended rule refused the request. The
// five-byte id is sent with `create` true, so a missing account can't be the cause of that
// refusal.
TEST_P(ServerApiTest, LoginsThatBreakTheRulesAreRefusedWithTheirReason) {
  struct Case {
    const char* what;
    json body;
    int status;
    const char* error;
  };
  const std::string t = title_;
  const Case cases[] = {
      {"unknown title", {{"title", "NOPE"}, {"kind", "custom"}, {"id", "abcdefgh"}}, 404, "unknown_title"},
      {"custom id of 5 bytes", {{"title", t}, {"kind", "custom"}, {"id", "abcde"}, {"create", true}}, 400, "out_of_range"},
      {"custom id of 129 bytes", {{"title", t}, {"kind", "custom"}, {"id", std::string(129, 'a')}}, 400, "out_of_range"},
      {"device id of 9 bytes", {{"title", t}, {"kind", "device"}, {"id", "123456789"}}, 400, "out_of_range"},
      {"unknown kind", {{"title", t}, {"kind", "email"}, {"id", "abcdefgh"}}, 400, "invalid_kind"},
      {"id as a number", {{"title", t}, {"kind", "custom"}, {"id", 12345678}}, 400, "wrong_type"},
      {"no title", {{"kind", "custom"}, {"id", "abcdefgh"}}, 400, "missing_field"},
      {"create as text", {{"title", t}, {"kind", "custom"}, {"id", "abcdefgh"}, {"create", "yes"}}, 400, "wrong_type"},
      {"absent and not created", {{"title", t}, {"kind", "custom"}, {"id", "abcdefgh"}, {"create", false}}, 404,
       "account_not_found"},
  };
  // The checks are EXPECT, so one failing row doesn't hide the rest, and `what` names it. `value`
  // falls back to its default when a field is absent, so an error object without `code` compares
  // as 0 and fails here instead of throwing.
  for (const Case& c : cases) {
    Answer answer = Call("POST", "/v1/login", c.body.dump());
    EXPECT_EQ(answer.status, c.status) << c.what;
    EXPECT_EQ(answer.body.value("error", ""), c.error) << c.what;
    EXPECT_EQ(answer.body.value("code", 0), c.status) << c.what;
    EXPECT_FALSE(answer.body.value("message", "").empty()) << c.what;
  }
  // Lengths at the edges are accepted.
  EXPECT_EQ(Login("custom", "abcdef").status, 200);
  // These two logins pair with refused rows above: 6 bytes pass for a custom id where 5 did not,
  // and 128 bytes pass for a device id, one less than the 129 refused for a custom one.
  EXPECT_EQ(Login("device", std::string(128, 'd')).status, 200);
}

TEST_P(ServerApiTest, EveryCallButLoginNeedsAGoodUnexpiredToken) {
  std::string token = NewPlayer("device-tokens");
  EXPECT_EQ(Call("GET", "/v1/player/data").body["error"], "missing_token");
  EXPECT_EQ(Call("GET", "/v1/player/data", "", "not-a-token").body["error"], "invalid_token");
  std::string forged = token;
  // Swapping only the last character keeps the token's length and shape. The conditional
  // guarantees a real change: a final 'A' becomes 'B', and anything else becomes 'A'.
  forged.back() = forged.back() == 'A' ? 'B' : 'A';
  EXPECT_EQ(Call("GET", "/v1/player/data", "", forged).status, 401);
  // Another player's id in a token signed with another secret.
  SessionTokens other(std::string(40, 'x'), 3600);
  // The title and the issue time are the current ones, so expiry can't be the reason for the 401.
  EXPECT_EQ(Call("GET", "/v1/player/data", "", other.Issue(title_, "ffffffffffffffff", static_cast<std::int64_t>(now_))).status, 401);

  EXPECT_EQ(Call("GET", "/v1/player/data", "", token).status, 200);
  // Time here is the test's own `now_`, so nothing has to wait. The refresh comes at 3000 seconds,
  // while the first token is still good. At 4000 that token has outlived its 3600 seconds, but the
  // one issued at 3000 is only 1000 seconds old.
  now_ += 3000;
  Answer refreshed = Call("POST", "/v1/session/refresh", "", token);
  ASSERT_EQ(refreshed.status, 200);
  now_ += 1000;  // the first token is now past its hour, the refreshed one is not
  EXPECT_EQ(Call("GET", "/v1/player/data", "", token).body["error"], "token_expired");
  EXPECT_EQ(Call("GET", "/v1/player/data", "", refreshed.body["token"].get<std::string>()).status, 200);
}

TEST_P(ServerApiTest, DisplayNamesAreTrimmedAndHeldToTheirRules) {
  std::string token = NewPlayer("device-names");
  struct Case {
    std::string sent;
    int status;
    std::string kept;
  };
  // Refused rows leave `kept` empty because it is compared only after a 200. The limit sits
  // between 25 and 26 characters, and a name of spaces alone has nothing left once trimmed. The
  // literal with \x01 is split in two because a hex escape takes in every hex digit after it, and
  // "b" is one.
  const Case cases[] = {
      {"  Ann  ", 200, "Ann"},
      {std::string(25, 'n'), 200, std::string(25, 'n')},
      {"\xF0\x9F\x98\x80 Emoji \"quoted\" \\", 200, "\xF0\x9F\x98\x80 Emoji \"quoted\" \\"},
      {std::string(26, 'n'), 400, ""},
      {"   ", 400, ""},
      {"a\x01" "b", 400, ""},
      {"tab\tinside", 400, ""},
      {"Robert'); DROP TABLE accounts;--", 400, ""},  // 32 characters: too long, refused like any other
      {"x'); DROP TABLE accounts;--", 400, ""},
      {"'; DELETE FROM a;--", 200, "'; DELETE FROM a;--"},
  };
  for (const Case& c : cases) {
    Answer answer = Call("POST", "/v1/player/display-name", json{{"displayName", c.sent}}.dump(), token);
    EXPECT_EQ(answer.status, c.status) << c.sent;
    if (c.status == 200) {
      EXPECT_EQ(answer.body["displayName"], c.kept);
    }
  }
  // Text that looks like SQL is only text: the tables are still there.
  EXPECT_EQ(Login("device", "device-names").status, 200);
}

TEST_P(ServerApiTest, StatisticsAreInt32AndTheLastWriteWins) {
  std::string token = NewPlayer("device-stats");
  // The extra pair of braces matters: it makes `statistics` an array holding one object, the shape
  // the raw JSON bodies below also use.
  auto send = [&](const json& value) {
    return Call("POST", "/v1/player/statistics", json{{"statistics", {{{"name", "TotalScore"}, {"value", value}}}}}.dump(),
                token);
  };
  // Entry 0 is the highest value on the board. This test sends the statistic for one player only,
  // so it reads back that player's current value.
  auto top = [&] {
    return Call("GET", "/v1/leaderboard", "", token, {{"statistic", "TotalScore"}}).body["entries"][0]["value"];
  };
  EXPECT_EQ(send(50).status, 200);
  // Sending a lower value after a higher one tells "last write wins" from "best score kept": the
  // board must show 10, not 50.
  EXPECT_EQ(send(10).status, 200);
  EXPECT_EQ(top(), 10);
  EXPECT_EQ(send(2147483647).status, 200);
  EXPECT_EQ(top(), 2147483647);
  EXPECT_EQ(send(-2147483648LL).status, 200);
  // The first two values lie one past either end of the int32 range. The others are a fraction, a
  // number sent as text, and a double far too large for any integer type.
  for (const json& bad : {json(2147483648LL), json(-2147483649LL), json(1.5), json("5"), json(1e300)}) {
    EXPECT_EQ(send(bad).status, 400) << bad.dump();
  }
  EXPECT_EQ(Call("POST", "/v1/player/statistics", R"({"statistics":[{"name":"bad name!","value":1}]})", token).status,
            400);
  EXPECT_EQ(Call("POST", "/v1/player/statistics", R"({"statistics":[]})", token).status, 400);
}

TEST_P(ServerApiTest, TheLeaderboardRanksFromTheTopWithPositionsFromZero) {
  std::vector<std::string> tokens;
  // Player i scores i × 10, so the board from the top reads 50, 40, 30, 20, 10, 0, and `tokens[5]`
  // belongs to the leader.
  for (int i = 0; i < 6; ++i) {
    std::string id;
    tokens.push_back(NewPlayer("device-rank-" + std::to_string(i), &id));
    Call("POST", "/v1/player/statistics", json{{"statistics", {{{"name", "TotalScore"}, {"value", i * 10}}}}}.dump(),
         tokens.back());
  }
  Call("POST", "/v1/player/display-name", R"({"displayName":"Top"})", tokens[5]);
  Answer all = Call("GET", "/v1/leaderboard", "", tokens[0], {{"statistic", "TotalScore"}});
  ASSERT_EQ(all.body["entries"].size(), 6u);
  EXPECT_EQ(all.body["entries"][0]["value"], 50);
  EXPECT_EQ(all.body["entries"][0]["displayName"], "Top");
  EXPECT_EQ(all.body["entries"][0]["position"], 0);
  EXPECT_EQ(all.body["entries"][5]["value"], 0);

  // Skipping two rows leaves 30 and 20 for a page of two. The first row still reports position 2,
  // because positions count from the top of the whole board, not of the page.
  Answer page = Call("GET", "/v1/leaderboard", "", tokens[0], {{"statistic", "TotalScore"}, {"start", "2"}, {"count", "2"}});
  ASSERT_EQ(page.body["entries"].size(), 2u);
  EXPECT_EQ(page.body["entries"][0]["position"], 2);
  EXPECT_EQ(page.body["entries"][0]["value"], 30);

  // The player with 20 is at position 3; three rows around them are positions 2, 3 and 4.
  Answer around = Call("GET", "/v1/leaderboard/around", "", tokens[2], {{"statistic", "TotalScore"}, {"count", "3"}});
  ASSERT_EQ(around.body["entries"].size(), 3u);
  EXPECT_EQ(around.body["entries"][1]["value"], 20);
  EXPECT_EQ(around.body["entries"][1]["position"], 3);

  // 0 and 101 test both ends of the range. "1e2" would pass as 100 through a floating-point parser
  // and as 1 through one that stops at the first non-digit, so its refusal shows that the whole
  // text must be a plain integer.
  for (const char* count : {"0", "101", "-1", "ten", "1e2"}) {
    EXPECT_EQ(Call("GET", "/v1/leaderboard", "", tokens[0], {{"statistic", "TotalScore"}, {"count", count}}).status, 400)
        << count;
  }
  EXPECT_EQ(Call("GET", "/v1/leaderboard", "", tokens[0]).status, 400);  // no statistic
}

TEST_P(ServerApiTest, APlayerReadsAndWritesOnlyTheirOwnData) {
  std::string aliceId, bobId;
  std::string alice = NewPlayer("device-alice", &aliceId);
  std::string bob = NewPlayer("device-bob", &bobId);
  // The record is JSON text carried as a string value, so its quotes and backslashes are escaped
  // again on the way out. It must come back exactly as sent, not parsed or reformatted.
  const std::string record = R"({"LevelCompleted":3,"PlayerName":"A \"quoted\" name"})";
  ASSERT_EQ(Call("POST", "/v1/player/data", json{{"data", {{"GameData", record}}}}.dump(), alice).status, 200);

  EXPECT_EQ(Call("GET", "/v1/player/data", "", alice).body["data"]["GameData"], record);
  EXPECT_TRUE(Call("GET", "/v1/player/data", "", bob).body["data"].empty());
  // Naming a `playerId` is not refused in itself: Bob asking for Alice's data gets 403, while
  // Alice giving her own id gets 200.
  EXPECT_EQ(Call("GET", "/v1/player/data", "", bob, {{"playerId", aliceId}}).status, 403);
  EXPECT_EQ(Call("GET", "/v1/player/data", "", alice, {{"playerId", aliceId}}).status, 200);

  // null removes a key; limits on keys and values.
  EXPECT_EQ(Call("POST", "/v1/player/data", R"({"data":{"GameData":null}})", alice).status, 200);
  EXPECT_TRUE(Call("GET", "/v1/player/data", "", alice).body["data"].empty());
  EXPECT_EQ(Call("POST", "/v1/player/data", json{{"data", {{std::string(129, 'k'), "v"}}}}.dump(), alice).status, 400);
  // 256 × 1024 = 262144 bytes is the largest value accepted. One byte more gets 413, unlike the
  // overlong key, which gets 400.
  EXPECT_EQ(Call("POST", "/v1/player/data", json{{"data", {{"big", std::string(256 * 1024, 'v')}}}}.dump(), alice).status,
            200);
  EXPECT_EQ(Call("POST", "/v1/player/data", json{{"data", {{"big", std::string(256 * 1024 + 1, 'v')}}}}.dump(), alice)
                .status,
            413);
  // Values must be strings or null; a bare number is refused, not converted to text.
  EXPECT_EQ(Call("POST", "/v1/player/data", R"({"data":{"n":5}})", alice).status, 400);
}

TEST_P(ServerApiTest, HostileRequestsAreRefusedWithoutAServerError) {
  std::string token = NewPlayer("device-hostile");
  struct Case {
    const char* method;
    const char* path;
    std::string body;
    bool withToken;
  };
  // The bodies range from broken JSON and bytes that are not UTF-8 to well-formed JSON of the
  // wrong shape, and the last rows pair paths with wrong methods. Rows with `withToken` send a
  // good token, so a missing one is not what refuses them.
  const Case cases[] = {
      {"POST", "/v1/login", "", false},
      {"POST", "/v1/login", "{", false},
      {"POST", "/v1/login", "[1,2,3]", false},
      {"POST", "/v1/login", "null", false},
      {"POST", "/v1/login", "{\"title\":\"\xff\xfe\"}", false},
      {"POST", "/v1/login", R"({"title":"T","kind":"custom","id":"abcdefgh"} trailing)", false},
      {"POST", "/v1/login", std::string(100000, '['), false},
      {"POST", "/v1/login", R"({"title":1e999999})", false},
      {"POST", "/v1/login", R"({"title":"x\u0000y","kind":"custom","id":"abcdefgh"})", false},
      {"POST", "/v1/player/statistics", R"({"statistics":[{"name":"S","value":99999999999999999999999}]})", true},
      {"POST", "/v1/player/statistics", R"({"statistics":{"name":"S"}})", true},
      {"POST", "/v1/player/statistics", R"({"statistics":[1]})", true},
      {"POST", "/v1/player/data", R"({"data":[]})", true},
      {"POST", "/v1/player/data", R"({"data":{"":"empty key"}})", true},
      {"POST", "/v1/player/display-name", R"({"displayName":["list"]})", true},
      {"GET", "/v1/leaderboard?statistic=x", "", true},
      {"DELETE", "/v1/player/data", "", true},
      {"GET", "/v1/../../etc/passwd", "", true},
      {"GET", "/v1/login", "", false},
      {"PUT", "/v1/health", "", false},
  };
  // Any 4xx will do, but the body must still be the usual error object. `substr` keeps the
  // 100000-bracket body from flooding a failure message.
  for (const Case& c : cases) {
    Answer answer = Call(c.method, c.path, c.body, c.withToken ? token : "");
    EXPECT_GE(answer.status, 400) << c.method << " " << c.path << " " << c.body.substr(0, 60);
    EXPECT_LT(answer.status, 500) << c.method << " " << c.path << " " << c.body.substr(0, 60);
    EXPECT_TRUE(answer.body.contains("code") && answer.body.contains("error") && answer.body.contains("message"))
        << answer.raw.body;
  }
}

TEST_P(ServerApiTest, AClientOverItsBudgetIsToldWhenToComeBack) {
  // A separate `Api` over the same store and tokens gets its own tight limiter. Two requests pass
  // at once and the third is refused; after one second there is room for one more. `now_` stands
  // still until the test moves it, so the count can't depend on how fast the test runs.
  RateLimiter strict(1, 2);
  Api limited(*store_, tokens_, strict, {title_}, GetParam(), [this] { return now_; });
  ApiRequest health{"GET", "/v1/health", {}, "", "", "10.0.0.7"};
  EXPECT_EQ(limited.Handle(health).status, 200);
  EXPECT_EQ(limited.Handle(health).status, 200);
  ApiResponse refused = limited.Handle(health);
  EXPECT_EQ(refused.status, 429);
  ASSERT_FALSE(refused.headers.empty());
  EXPECT_EQ(refused.headers[0], (std::pair<std::string, std::string>{"Retry-After", "1"}));
  ApiRequest otherClient = health;
  // The budget is counted per `client`, so a second address gets through while the first is still
  // refused.
  otherClient.client = "10.0.0.8";
  EXPECT_EQ(limited.Handle(otherClient).status, 200);
  now_ += 1;
  EXPECT_EQ(limited.Handle(health).status, 200);
}

// Runs every test above once per store; the name given here reaches the tests through
// `GetParam()`, and `StoreName` builds the suffix that tells the runs apart.
INSTANTIATE_TEST_SUITE_P(Stores, ServerApiTest, ::testing::Values("sqlite", "postgresql"), StoreName);

}  // namespace
}  // namespace tiptoe::server
