#pragma once
// The embedded game backend: accounts, display names, statistics, leaderboards and player data
// in one SQLite file under the data directory, answering on the main loop like a remote one.
//
// Each call does its work at once (one transaction, so a crash keeps either the old or the new
// state) and delivers its answer in a later frame. What it stores is checked first; a value out
// of bounds is answered with a failure (see BackendErrorCode) and nothing is stored:
//   display names 1–25 characters (UTF-8), no control characters;
//   login identifiers and title ids 1–100 bytes, printable, no spaces;
//   statistic names 1–64 characters; values and versions within int32 (versions from 0);
//   data keys 1–64 characters, at most 10 entries a call, values valid UTF-8 up to 256 KB;
//   leaderboards from position 0, 1–100 rows a request, highest value first, ties in the order
//   in which the players reached the value.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/services/backend_client.h"

namespace tiptoe {

namespace sqlite {
class Database;
}

class LocalBackend : public BackendClient {
 public:
  static constexpr const char* kFileName = "backend.sqlite3";
  static constexpr std::size_t kMaxValueBytes = 256 * 1024;

  // Opens or creates the database (":memory:" keeps it in memory). A file that is not a usable
  // database is moved aside with a warning and a fresh one is made. Throws std::runtime_error
  // only when no database can be opened at all.
  explicit LocalBackend(const std::filesystem::path& file);
  ~LocalBackend() override;

  void LoginWithCustomId(const LoginWithCustomIdRequest& request, ResultCallback<LoginResult> onSuccess,
                         ErrorCallback onError) override;
  void LoginWithDevice(const LoginWithDeviceRequest& request, ResultCallback<LoginResult> onSuccess,
                       ErrorCallback onError) override;
  void LoginWithGameServices(const LoginWithGameServicesRequest& request, ResultCallback<LoginResult> onSuccess,
                             ErrorCallback onError) override;
  void UpdateDisplayName(const UpdateDisplayNameRequest& request, ResultCallback<UpdateDisplayNameResult> onSuccess,
                         ErrorCallback onError) override;
  void UpdateStatistics(const UpdateStatisticsRequest& request, ResultCallback<EmptyResult> onSuccess,
                        ErrorCallback onError) override;
  void GetLeaderboard(const GetLeaderboardRequest& request, ResultCallback<GetLeaderboardResult> onSuccess,
                      ErrorCallback onError) override;
  void UpdateUserData(const UpdateUserDataRequest& request, ResultCallback<EmptyResult> onSuccess,
                      ErrorCallback onError) override;
  void GetUserData(const GetUserDataRequest& request, ResultCallback<GetUserDataResult> onSuccess,
                   ErrorCallback onError) override;
  // True once a login's answer has been delivered (the session starts with the answer).
  bool IsLoggedIn() const override { return !session_->account.empty(); }

  const std::filesystem::path& File() const { return file_; }

 private:
  struct Login {
    std::string title;
    LoginProvider provider;
    std::string externalId;
    std::string deviceName, os;
    bool create;
  };
  void DoLogin(const Login& login, ResultCallback<LoginResult> onSuccess, ErrorCallback onError);
  void Open();

  std::filesystem::path file_;
  std::unique_ptr<sqlite::Database> db_;
  struct Session {
    std::string account, title;
  };
  // Shared with login answers on their way, which may outlive this backend.
  std::shared_ptr<Session> session_ = std::make_shared<Session>();
};

}  // namespace tiptoe
