/*
 * Checks a store of player accounts, names, statistics and data by calling it as a game would,
 * against a database in memory or, where reopening matters, a scratch file. The fixture's helpers
 * wrap each request in Ask, which runs one frame so that the answer arrives. Requests other than
 * logins act for the account that logged in last, so the tests change players by logging in again.
 * Without a session such a call throws at once, while other refusals come back as an error code in
 * the answer.
 */
#include "platform/services/local_backend.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/log/debug_log.h"
#include "platform/services/service_dispatch.h"
#include "platform/services/backend_test_support.h"
#include "support/scratch_directory.h"

namespace tiptoe {
namespace {

using testing::Answer;
using testing::Ask;

class LocalBackendTest : public ::testing::Test {
 protected:
  Answer<LoginResult> LoginCustom(LocalBackend& backend, const std::string& id, const std::string& title = "tiptoe",
                                  bool create = true) {
    // The result type is spelled out because it cannot be deduced from the lambda. Capturing by
    // reference is enough, since Ask makes the call and waits for the answer before it returns.
    return Ask<LoginResult>(engine, [&](Answer<LoginResult>& a) {
      backend.LoginWithCustomId({.TitleId = title, .CustomId = id, .CreateAccount = create}, a.OnSuccess(), a.OnError());
    });
  }
  // Sends a request with a single statistic. The value is wider than the int32 the backend
  // accepts, so tests can go past either end of the range.
  Answer<EmptyResult> SetStat(LocalBackend& backend, const std::string& name, std::int64_t value, std::int64_t version = 0) {
    return Ask<EmptyResult>(engine, [&](Answer<EmptyResult>& a) {
      backend.UpdateStatistics({.Statistics = {{.StatisticName = name, .Value = value, .Version = version}}}, a.OnSuccess(),
                               a.OnError());
    });
  }
  Answer<UpdateDisplayNameResult> SetName(LocalBackend& backend, const std::string& name) {
    return Ask<UpdateDisplayNameResult>(engine, [&](Answer<UpdateDisplayNameResult>& a) {
      backend.UpdateDisplayName({.DisplayName = name}, a.OnSuccess(), a.OnError());
    });
  }
  // The default count of 100 is the largest page the backend grants; 101 is refused.
  Answer<GetLeaderboardResult> Top(LocalBackend& backend, const std::string& stat, int start = 0, int count = 100) {
    return Ask<GetLeaderboardResult>(engine, [&](Answer<GetLeaderboardResult>& a) {
      backend.GetLeaderboard({.StatisticName = stat, .StartPosition = start, .MaxResultsCount = count}, a.OnSuccess(),
                             a.OnError());
    });
  }
  Answer<EmptyResult> SetData(LocalBackend& backend, std::map<std::string, std::string> data) {
    return Ask<EmptyResult>(engine, [&](Answer<EmptyResult>& a) {
      backend.UpdateUserData({.Data = std::move(data)}, a.OnSuccess(), a.OnError());
    });
  }
  // Without an account it reads the logged-in player's own data, and without keys it reads every
  // entry.
  Answer<GetUserDataResult> GetData(LocalBackend& backend, const std::string& account = "",
                                    std::vector<std::string> keys = {}) {
    return Ask<GetUserDataResult>(engine, [&](Answer<GetUserDataResult>& a) {
      backend.GetUserData({.AccountId = account, .Keys = std::move(keys)}, a.OnSuccess(), a.OnError());
    });
  }

  Engine engine;
  // SQLite's name for a database that lives in memory and vanishes when closed, so each test
  // starts with no accounts. Declared after the engine, it is built after it and destroyed before
  // it.
  LocalBackend memory{":memory:"};
};

TEST_F(LocalBackendTest, EachLoginKindCreatesItsAccountOnceAndFindsItAfterwards) {
  using Login = std::function<void(LocalBackend&, const std::string& title, const std::string& id, Answer<LoginResult>&)>;
  const std::vector<std::pair<const char*, Login>> kinds = {
      {"custom id", [](LocalBackend& b, const std::string& t, const std::string& id, Answer<LoginResult>& a) {
         b.LoginWithCustomId({.TitleId = t, .CustomId = id}, a.OnSuccess(), a.OnError());
       }},
      {"device", [](LocalBackend& b, const std::string& t, const std::string& id, Answer<LoginResult>& a) {
         b.LoginWithDevice({.TitleId = t, .DeviceId = id, .DeviceName = "box", .OS = "Linux"}, a.OnSuccess(), a.OnError());
       }},
      {"game services", [](LocalBackend& b, const std::string& t, const std::string& id, Answer<LoginResult>& a) {
         b.LoginWithGameServices({.TitleId = t, .PlayerId = id}, a.OnSuccess(), a.OnError());
       }},
  };
  std::vector<std::string> accounts;
  for (const auto& [kind, kindsLogin] : kinds) {
    SCOPED_TRACE(kind);
    const Login& login = kindsLogin;  // clang 14 lambdas cannot capture a structured binding
    // The identifier is the same for every kind and title, so only those two can tell the accounts
    // apart.
    auto ask = [&](const std::string& title) {
      return Ask<LoginResult>(engine, [&](Answer<LoginResult>& a) { login(memory, title, "same-id", a); });
    };
    Answer<LoginResult> first = ask("tiptoe");
    ASSERT_TRUE(first.result);
    EXPECT_TRUE(first.result->NewlyCreated);
    Answer<LoginResult> again = ask("tiptoe");
    ASSERT_TRUE(again.result);
    EXPECT_FALSE(again.result->NewlyCreated);
    EXPECT_EQ(again.result->AccountId, first.result->AccountId);
    Answer<LoginResult> otherTitle = ask("another-game");
    ASSERT_TRUE(otherTitle.result);
    EXPECT_TRUE(otherTitle.result->NewlyCreated);
    accounts.push_back(first.result->AccountId);
    accounts.push_back(otherTitle.result->AccountId);
  }
  // The same identifier through another kind of login, or in another title, is another account.
  std::sort(accounts.begin(), accounts.end());
  // Three kinds in two titles give six accounts. std::unique compares neighbours only, hence the
  // sort before it; it returns the old end when there are no duplicates.
  EXPECT_EQ(std::unique(accounts.begin(), accounts.end()), accounts.end());
}

TEST_F(LocalBackendTest, ALoginThatMayNotCreateFailsForAnUnknownAccountAndKeepsTheSession) {
  LoginCustom(memory, "known");
  // The session of "known" is open at this point, and the failed login must neither close it nor
  // replace it.
  Answer<LoginResult> unknown = LoginCustom(memory, "stranger", "tiptoe", false);
  EXPECT_EQ(unknown.Code(), BackendErrorCode::AccountNotFound);
  EXPECT_TRUE(memory.IsLoggedIn());
}

TEST_F(LocalBackendTest, TheSessionStartsWhenTheLoginsAnswerArrives) {
  Answer<LoginResult> login;
  // Called without Ask so that the state between the call and its answer can be looked at.
  memory.LoginWithCustomId({.TitleId = "tiptoe", .CustomId = "me"}, login.OnSuccess(), login.OnError());
  EXPECT_FALSE(memory.IsLoggedIn());
  engine.Step(1.0 / 60);
  EXPECT_TRUE(memory.IsLoggedIn());
}

TEST_F(LocalBackendTest, EveryCallButTheLoginsIsRefusedAtTheCallWithoutALogin) {
  int answers = 0;
  // A generic lambda fits the success and error callbacks of all these calls, so an answer of
  // either sort would be counted.
  auto count = [&answers](const auto&) { ++answers; };
  const std::vector<std::pair<const char*, std::function<void()>>> calls = {
      {"display name", [&] { memory.UpdateDisplayName({.DisplayName = "Sam"}, count, count); }},
      {"statistics", [&] { memory.UpdateStatistics({.Statistics = {{.StatisticName = "TotalScore", .Value = 1}}}, count, count); }},
      {"leaderboard", [&] { memory.GetLeaderboard({.StatisticName = "TotalScore"}, count, count); }},
      {"update data", [&] { memory.UpdateUserData({.Data = {{"GameData", "{}"}}}, count, count); }},
      {"get data", [&] { memory.GetUserData({}, count, count); }},
  };
  for (const auto& [name, call] : calls) {
    SCOPED_TRACE(name);
    // The refusal is thrown out of the call itself, so the line after the call is reached only if
    // the backend let it through.
    try {
      call();
      ADD_FAILURE() << "the call was not refused";
    } catch (const BackendRefusal& refusal) {
      EXPECT_EQ(refusal.error().code, BackendErrorCode::NotLoggedIn);
    }
  }
  // A refused call must not answer later as well; these frames would deliver such an answer.
  engine.RunFrames(3);
  EXPECT_EQ(answers, 0);
}

TEST_F(LocalBackendTest, WhatIsStoredIsCheckedAndARefusalCarriesItsCode) {
  LoginCustom(memory, "checker");
  struct Case {
    const char* what;
    std::function<Answer<EmptyResult>()> call;  // nullptr result: the call must succeed
    // Empty means the value must be accepted.
    std::optional<BackendErrorCode> refused;
  };
  // Turns a display name request into the answer type shared by the cases, keeping only the error.
  // The inner lambda copies the name, because the case runs after this function has returned.
  auto name = [&](std::string n) {
    return [this, n] {
      Answer<UpdateDisplayNameResult> a = SetName(memory, n);
      Answer<EmptyResult> e;
      e.error = a.error;
      return e;
    };
  };
  auto stat = [&](std::string n, std::int64_t value, std::int64_t version = 0) {
    return [this, n, value, version] { return SetStat(memory, n, value, version); };
  };
  auto data = [&](std::map<std::string, std::string> d) { return [this, d] { return SetData(memory, d); }; };
  std::map<std::string, std::string> eleven;
  // The keys k0 to k10, all sent in one request.
  for (int i = 0; i < 11; ++i) eleven["k" + std::to_string(i)] = "v";
  std::string twentyFiveEmoji;
  // Each is one character of four bytes, so the name takes 100 bytes. Its acceptance shows that
  // the limit of 25 counts characters and not bytes.
  for (int i = 0; i < 25; ++i) twentyFiveEmoji += "\xF0\x9F\x98\x80";
  // The order matters. The checks after the loop expect the last accepted name, score and data in
  // this list, so an accepted case added below those changes what they must compare with. Limits
  // are tried on both sides: 2147483647 is stored and 2147483648 is refused.
  const std::vector<Case> cases = {
      {"name of 25 emoji", name(twentyFiveEmoji), std::nullopt},
      {"name with quotes and a backslash", name("Sam \"the\" \\ sneak"), std::nullopt},
      {"empty name", name(""), BackendErrorCode::InvalidDisplayName},
      {"26 characters", name(std::string(26, 'a')), BackendErrorCode::InvalidDisplayName},
      {"a newline", name("Sam\nBo"), BackendErrorCode::InvalidDisplayName},
      {"DEL", name("Sam\x7F"), BackendErrorCode::InvalidDisplayName},
      {"a C1 control", name("Sam\xC2\x85"), BackendErrorCode::InvalidDisplayName},
      {"not UTF-8", name("Sam\xFF"), BackendErrorCode::InvalidDisplayName},
      {"int32 maximum", stat("TotalScore", 2147483647), std::nullopt},
      {"int32 minimum", stat("TotalScore", -2147483648LL), std::nullopt},
      {"above int32", stat("TotalScore", 2147483648LL), BackendErrorCode::InvalidStatistic},
      {"below int32", stat("TotalScore", -2147483649LL), BackendErrorCode::InvalidStatistic},
      {"negative version", stat("TotalScore", 1, -1), BackendErrorCode::InvalidStatistic},
      {"unnamed statistic", stat("", 1), BackendErrorCode::InvalidStatistic},
      {"a value of 256 KB", data({{"GameData", std::string(LocalBackend::kMaxValueBytes, 'x')}}), std::nullopt},
      {"a value over 256 KB", data({{"GameData", std::string(LocalBackend::kMaxValueBytes + 1, 'x')}}),
       BackendErrorCode::InvalidData},
      {"a value that is not UTF-8", data({{"GameData", "\xC0\xAF"}}), BackendErrorCode::InvalidData},
      {"an empty key", data({{"", "v"}}), BackendErrorCode::InvalidData},
      {"eleven entries", data(eleven), BackendErrorCode::InvalidData},
      {"no entries", data({}), BackendErrorCode::InvalidData},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Answer<EmptyResult> answer = c.call();
    if (c.refused) {
      // Stops the test before the missing error would be read in the next lines.
      ASSERT_TRUE(answer.error);
      EXPECT_EQ(answer.error->code, *c.refused);
      EXPECT_FALSE(answer.error->message.empty());
    } else {
      EXPECT_FALSE(answer.error) << answer.error->Report();
    }
  }
  // Refused values were not stored: the last stored score and data are the good ones.
  Answer<GetLeaderboardResult> top = Top(memory, "TotalScore");
  ASSERT_TRUE(top.result && top.result->Leaderboard);
  // The minimum was accepted after the maximum and replaced it, so a statistic holds the latest
  // value and not the highest.
  EXPECT_EQ(top.result->Leaderboard->at(0).StatValue, -2147483648LL);
  EXPECT_EQ(top.result->Leaderboard->at(0).DisplayName, "Sam \"the\" \\ sneak");
  EXPECT_EQ(GetData(memory).result->Data->at("GameData").Value.size(), LocalBackend::kMaxValueBytes);
}

TEST_F(LocalBackendTest, LoginsWithBadIdentifiersAreRefused) {
  EXPECT_EQ(LoginCustom(memory, "").Code(), BackendErrorCode::InvalidLogin);
  EXPECT_EQ(LoginCustom(memory, "has space").Code(), BackendErrorCode::InvalidLogin);
  // One character more than a hundred, made only of letters that are accepted elsewhere, so the
  // length alone is refused.
  EXPECT_EQ(LoginCustom(memory, std::string(101, 'a')).Code(), BackendErrorCode::InvalidLogin);
  EXPECT_EQ(LoginCustom(memory, "fine", "").Code(), BackendErrorCode::InvalidTitle);
  // None of the refused logins may leave a session behind.
  EXPECT_FALSE(memory.IsLoggedIn());
}

TEST_F(LocalBackendTest, TheLeaderboardRanksByValueFromPositionZeroWithTiesInTheOrderReached) {
  const std::vector<std::pair<std::string, int>> players = {{"ann", 30}, {"bob", 50}, {"cid", 30}, {"dee", 10}, {"eve", 50}};
  // Each login moves the session to that player, so the name and score that follow belong to them.
  // The order of the list is also the order in which equal scores were reached.
  for (const auto& [id, score] : players) {
    LoginCustom(memory, id);
    SetName(memory, "Player " + id);
    SetStat(memory, "TotalScore", score);
  }
  // Sending the same value again does not move a player behind the others who tie with it.
  LoginCustom(memory, "bob");
  // Bob and eve both have 50 and bob had it first. If this write renewed his time, eve would come
  // out ahead.
  SetStat(memory, "TotalScore", 50);

  Answer<GetLeaderboardResult> top = Top(memory, "TotalScore");
  ASSERT_TRUE(top.result && top.result->Leaderboard);
  std::vector<std::string> names;
  for (const LeaderboardEntry& e : *top.result->Leaderboard) {
    // The number of names collected so far is the position expected next, counted from zero.
    EXPECT_EQ(e.Position, static_cast<int>(names.size()));
    EXPECT_EQ(e.Origination, LoginProvider::CustomId);
    names.push_back(e.DisplayName);
  }
  // The 50s come first, bob before eve, then the 30s, ann before cid, then dee with 10.
  EXPECT_EQ(names, (std::vector<std::string>{"Player bob", "Player eve", "Player ann", "Player cid", "Player dee"}));

  // Starting at position 3 for two rows gives cid at 3 and dee at 4; positions count over the
  // whole board and not within the page.
  Answer<GetLeaderboardResult> page = Top(memory, "TotalScore", 3, 2);
  ASSERT_TRUE(page.result->Leaderboard);
  ASSERT_EQ(page.result->Leaderboard->size(), 2u);
  EXPECT_EQ(page.result->Leaderboard->at(0).Position, 3);
  EXPECT_EQ(page.result->Leaderboard->at(1).DisplayName, "Player dee");

  EXPECT_FALSE(Top(memory, "NoSuchStat").result->Leaderboard) << "a statistic nobody has gives no list";
  EXPECT_TRUE(Top(memory, "TotalScore", 40).result->Leaderboard->empty()) << "a page past the end is empty";
  // A request that is too large is refused instead of being cut down to 100 rows.
  EXPECT_EQ(Top(memory, "TotalScore", 0, 101).Code(), BackendErrorCode::InvalidRequest);
  EXPECT_EQ(Top(memory, "TotalScore", -1).Code(), BackendErrorCode::InvalidRequest);
}

TEST_F(LocalBackendTest, ALeaderboardPageHoldsAtMostOneHundredRows) {
  // The scores run from 0 to 104, so the best hundred end at 5 and the players with 0 to 4 fall
  // off the page.
  for (int i = 0; i < 105; ++i) {
    LoginCustom(memory, std::string("player") += std::to_string(i));
    SetStat(memory, "TotalScore", i);
  }
  Answer<GetLeaderboardResult> top = Top(memory, "TotalScore");
  ASSERT_EQ(top.result->Leaderboard->size(), 100u);
  EXPECT_EQ(top.result->Leaderboard->front().StatValue, 104);
  EXPECT_EQ(top.result->Leaderboard->back().StatValue, 5);
}

TEST_F(LocalBackendTest, PlayerDataIsKeptPerAccountInKeyOrder) {
  // Keeps the first account's id, because the login as "me" below moves the session away from it.
  const std::string other = LoginCustom(memory, "other").result->AccountId;
  SetData(memory, {{"GameData", "{\"Cash\":5}"}});
  LoginCustom(memory, "me");
  EXPECT_FALSE(GetData(memory).result->Data) << "an account with no data has no map";
  SetData(memory, {{"b", "2"}, {"a", "1"}});
  // An update touches only the keys it names: a becomes "one" and b keeps its "2".
  SetData(memory, {{"a", "one"}});

  Answer<GetUserDataResult> mine = GetData(memory);
  ASSERT_TRUE(mine.result && mine.result->Data);
  std::vector<std::pair<std::string, std::string>> entries;
  // The entries come back sorted by key, though b was written ahead of a in the request.
  for (const auto& [key, record] : *mine.result->Data) entries.emplace_back(key, record.Value);
  EXPECT_EQ(entries, (std::vector<std::pair<std::string, std::string>>{{"a", "one"}, {"b", "2"}}));
  EXPECT_EQ(GetData(memory, "", {"b"}).result->Data->size(), 1u);

  // Reads another player's entries while logged in as "me"; the account in the request decides
  // whose data is returned.
  Answer<GetUserDataResult> theirs = GetData(memory, other);
  ASSERT_TRUE(theirs.result && theirs.result->Data);
  EXPECT_EQ(theirs.result->Data->at("GameData").Value, "{\"Cash\":5}");
  // The answer carries the request it belongs to.
  EXPECT_EQ(theirs.result->Request.AccountId, other);
  EXPECT_EQ(GetData(memory, "NOSUCHACCOUNT").Code(), BackendErrorCode::AccountNotFound);
}

TEST_F(LocalBackendTest, EverythingIsStillThereWhenTheFileIsOpenedAgain) {
  // Declared ahead of the backends, so the directory outlives them and is removed only after they
  // have closed the file.
  ScratchDirectory dir;
  const std::filesystem::path file = dir / "backend.sqlite3";
  std::string account;
  {
    // The inner scope closes this backend before the second one opens the same file, so what is
    // read back comes from disk.
    LocalBackend backend(file);
    account = LoginCustom(backend, "keeper").result->AccountId;
    SetName(backend, "Keeper");
    SetStat(backend, "TotalScore", 77);
    SetData(backend, {{"GameData", "{\"LevelCompleted\":4}"}});
  }
  LocalBackend reopened(file);
  Answer<LoginResult> again = LoginCustom(reopened, "keeper");
  EXPECT_FALSE(again.result->NewlyCreated);
  EXPECT_EQ(again.result->AccountId, account);
  EXPECT_EQ(GetData(reopened).result->Data->at("GameData").Value, "{\"LevelCompleted\":4}");
  const Answer<GetLeaderboardResult> top = Top(reopened, "TotalScore");
  const LeaderboardEntry& row = top.result->Leaderboard->at(0);
  EXPECT_EQ(row.DisplayName, "Keeper");
  EXPECT_EQ(row.StatValue, 77);
  // Masks out the one bit that would let other users of the machine read the accounts; it must be
  // clear.
  EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::others_read,
            std::filesystem::perms::none);
}

TEST_F(LocalBackendTest, AFileThatIsNotADatabaseIsMovedAsideAndANewOneMade) {
  ScratchDirectory dir;
  dir.Write("backend.sqlite3", "these are not the accounts you are looking for, not a database at all........");
  // Has to exist before the backend does, since the warning is logged while the constructor opens
  // the file.
  LogCapture log;
  LocalBackend backend(dir / "backend.sqlite3");
  EXPECT_EQ(log.CountContaining(LogLevel::Warning, "moved to"), 1);
  // The old bytes are kept under a numbered name beside the new database, so nothing is deleted.
  EXPECT_EQ(dir.Read("backend.sqlite3.corrupt-1").substr(0, 9), "these are");
  // A login that creates its account shows that the replacement database works and can be written
  // to.
  EXPECT_TRUE(LoginCustom(backend, "fresh").result->NewlyCreated);
}

}  // namespace
}  // namespace tiptoe
