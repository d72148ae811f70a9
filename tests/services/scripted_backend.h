#pragma once
// A backend whose answers wait until the test releases them, in any order it likes. Every call
// is recorded with its request; answers come from the fields below at release time.

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/services/backend_client.h"
#include "platform/services/service_dispatch.h"

namespace tiptoe::testing {

class ScriptedBackend : public BackendClient {
 public:
  struct Call {
    std::string kind;  // "login", "name", "stats", "leaderboard", "set data", "get data"
    std::function<void()> succeed;
    std::function<void(const BackendError&)> fail;
    bool answered = false;
  };

  // What the answers hold.
  LoginResult login{.NewlyCreated = false, .AccountId = "ACCOUNT1"};
  std::optional<std::map<std::string, UserDataRecord>> data;
  std::optional<std::vector<LeaderboardEntry>> board;
  std::vector<UpdateStatisticsRequest> statistics;
  std::vector<UpdateUserDataRequest> uploads;
  std::vector<GetUserDataRequest> dataRequests;
  std::vector<GetLeaderboardRequest> boardRequests;

  std::vector<Call> calls;

  std::vector<std::string> Kinds() const {
    std::vector<std::string> kinds;
    for (const Call& c : calls) kinds.push_back(c.kind);
    return kinds;
  }
  int Count(const std::string& kind) const {
    int n = 0;
    for (const Call& c : calls) n += c.kind == kind;
    return n;
  }
  // Answers call i (in call order) with success, or with `error`.
  void Release(std::size_t i) {
    Call& c = calls.at(i);
    if (c.answered) return;
    c.answered = true;
    c.succeed();
  }
  void Fail(std::size_t i, BackendError error) {
    Call& c = calls.at(i);
    if (c.answered) return;
    c.answered = true;
    c.fail(error);
  }
  // Answers every waiting call in call order, including those the answers make.
  void ReleaseAll() {
    for (std::size_t i = 0; i < calls.size(); ++i) Release(i);
  }

  void LoginWithCustomId(const LoginWithCustomIdRequest& r, ResultCallback<LoginResult> ok, ErrorCallback no) override {
    customLogins.push_back(r);
    Login(std::move(ok), std::move(no));
  }
  void LoginWithDevice(const LoginWithDeviceRequest& r, ResultCallback<LoginResult> ok, ErrorCallback no) override {
    deviceLogins.push_back(r);
    Login(std::move(ok), std::move(no));
  }
  void LoginWithGameServices(const LoginWithGameServicesRequest& r, ResultCallback<LoginResult> ok,
                             ErrorCallback no) override {
    gameServicesLogins.push_back(r);
    Login(std::move(ok), std::move(no));
  }
  void UpdateDisplayName(const UpdateDisplayNameRequest& r, ResultCallback<UpdateDisplayNameResult> ok,
                         ErrorCallback no) override {
    RequireLogin(*this);
    Add("name", [ok, r] { ok({r.DisplayName}); }, no);
  }
  void UpdateStatistics(const UpdateStatisticsRequest& r, ResultCallback<EmptyResult> ok, ErrorCallback no) override {
    RequireLogin(*this);
    statistics.push_back(r);
    Add("stats", [ok] { ok({}); }, no);
  }
  void GetLeaderboard(const GetLeaderboardRequest& r, ResultCallback<GetLeaderboardResult> ok, ErrorCallback no) override {
    RequireLogin(*this);
    boardRequests.push_back(r);
    // The rows are those of the moment of the call, as a server would read them.
    Add("leaderboard", [ok, rows = board] { ok({rows}); }, no);
  }
  void UpdateUserData(const UpdateUserDataRequest& r, ResultCallback<EmptyResult> ok, ErrorCallback no) override {
    RequireLogin(*this);
    uploads.push_back(r);
    Add("set data", [ok] { ok({}); }, no);
  }
  void GetUserData(const GetUserDataRequest& r, ResultCallback<GetUserDataResult> ok, ErrorCallback no) override {
    RequireLogin(*this);
    dataRequests.push_back(r);
    Add("get data", [ok, r, copy = data] { ok({copy, r}); }, no);
  }
  bool IsLoggedIn() const override { return loggedIn; }

  bool loggedIn = false;
  std::vector<LoginWithCustomIdRequest> customLogins;
  std::vector<LoginWithDeviceRequest> deviceLogins;
  std::vector<LoginWithGameServicesRequest> gameServicesLogins;

 private:
  void Login(ResultCallback<LoginResult> ok, ErrorCallback no) {
    Add("login", [this, ok] {
      loggedIn = true;
      ok(login);
    }, no);
  }
  void Add(std::string kind, std::function<void()> succeed, ErrorCallback fail) {
    calls.push_back({std::move(kind), std::move(succeed), [fail](const BackendError& e) { fail(e); }});
  }
};

}  // namespace tiptoe::testing
