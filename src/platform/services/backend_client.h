#pragma once
// The game backend as the game sees it: accounts within a title, display names, statistics, a
// leaderboard and per-player key-value data. Every implementation (the local SQLite backend, the
// offline one, an HTTP client) follows the same contract:
//
//   * A call returns at once. Its answer arrives later on the main loop, through exactly one of
//     the two callbacks, at the earliest in the frame after the call (see ServiceDispatch). A
//     worker thread may do the I/O, but callbacks only ever run on the main loop.
//   * Every call except the logins needs a logged-in player. Without one the call is refused at
//     once by throwing BackendRefusal (code NotLoggedIn); neither callback runs.
//   * A refusal by the backend after the call (bad value, unknown account, backend down) is a
//     failure callback with a BackendError: a code from the list below and a message for people.
//     Messages never contain secrets or account identifiers.
//   * Answers to several calls under way arrive in any order relative to each other.
//   * A successful login makes that account the logged-in player from the moment its answer is
//     delivered (just before its success callback runs); a failed one leaves the session as it was.

#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tiptoe {

enum class BackendErrorCode {
  NotLoggedIn,         // the call needs a logged-in player
  ServiceUnavailable,  // the backend cannot be reached (offline mode, no server, network down)
  AccountNotFound,     // a login without account creation, or data of an unknown account
  InvalidTitle,        // an empty or malformed title identifier
  InvalidLogin,        // an empty or malformed login identifier
  InvalidDisplayName,  // not 1–25 characters, or control characters
  InvalidStatistic,    // an empty name, or a value or version outside int32
  InvalidData,         // an empty key, too many entries, or a value over the size limit
  InvalidRequest,      // any other argument out of range (leaderboard size…)
  InternalError,       // the backend failed (disk, database); the request may be retried
};

// The code's name as text: "NotLoggedIn", "ServiceUnavailable"…
std::string_view BackendErrorCodeName(BackendErrorCode code);

struct BackendError {
  BackendErrorCode code = BackendErrorCode::InternalError;
  std::string message;
  // One line for the log: "<code name>: <message>".
  std::string Report() const;
};

// Thrown by a call that needs a logged-in player when none is.
class BackendRefusal : public std::runtime_error {
 public:
  explicit BackendRefusal(BackendError error);
  const BackendError& error() const { return error_; }

 private:
  BackendError error_;
};

// How an account was created.
enum class LoginProvider { Unknown, CustomId, Device, GameServices };
std::string_view LoginProviderName(LoginProvider provider);

// ---- Requests and results

struct LoginWithCustomIdRequest {
  std::string TitleId;
  std::string CustomId;  // 1–100 printable characters, no spaces
  bool CreateAccount = true;
};

struct LoginWithDeviceRequest {
  std::string TitleId;
  std::string DeviceId;    // 1–100 printable characters, no spaces
  std::string DeviceName;  // informative only; kept with the account
  std::string OS;          // informative only; kept with the account
  bool CreateAccount = true;
};

struct LoginWithGameServicesRequest {
  std::string TitleId;
  std::string PlayerId;  // the game-services account's id; 1–100 printable characters, no spaces
  bool CreateAccount = true;
};

struct LoginResult {
  bool NewlyCreated = false;  // true when this login created the account
  std::string AccountId;      // the backend's id of the account
};

struct UpdateDisplayNameRequest {
  std::string DisplayName;  // 1–25 characters, no control characters
};

struct UpdateDisplayNameResult {
  std::string DisplayName;  // as stored
  // The result's text form, for the log.
  std::string ToString() const;
};

struct StatisticUpdate {
  std::string StatisticName;
  std::int64_t Value = 0;    // within int32
  std::int64_t Version = 0;  // within int32; values of different versions are kept apart
};

struct UpdateStatisticsRequest {
  std::vector<StatisticUpdate> Statistics;  // 1–25 entries
};

struct GetLeaderboardRequest {
  std::string StatisticName;
  int StartPosition = 0;     // 0 is the top
  int MaxResultsCount = 100; // 1–100
  bool ShowDisplayName = true;
  bool ShowOrigination = true;
};

struct LeaderboardEntry {
  std::string DisplayName;  // empty unless asked for, or when the player set none
  std::string AccountId;
  int Position = 0;  // from 0, highest value first; ties keep the order in which they were reached
  int StatValue = 0;
  LoginProvider Origination = LoginProvider::Unknown;  // Unknown unless asked for
};

struct GetLeaderboardResult {
  // Absent when the statistic has no values in this title (an empty page past the end is an
  // empty list).
  std::optional<std::vector<LeaderboardEntry>> Leaderboard;
};

struct UpdateUserDataRequest {
  std::map<std::string, std::string> Data;  // 1–10 entries; keys 1–64 characters; values up to 256 KB
};

struct GetUserDataRequest {
  std::string AccountId;          // empty means the logged-in player
  std::vector<std::string> Keys;  // empty means every key
  // A text form for the log that names neither account nor key values.
  std::string ToString() const;
};

struct UserDataRecord {
  std::string Value;
};

struct GetUserDataResult {
  // In key order; absent when the account has no data at all.
  std::optional<std::map<std::string, UserDataRecord>> Data;
  GetUserDataRequest Request;  // the request this answers
};

template <class Result>
using ResultCallback = std::function<void(const Result&)>;
using ErrorCallback = std::function<void(const BackendError&)>;
struct EmptyResult {};

class BackendClient {
 public:
  virtual ~BackendClient() = default;

  virtual void LoginWithCustomId(const LoginWithCustomIdRequest& request, ResultCallback<LoginResult> onSuccess,
                                 ErrorCallback onError) = 0;
  virtual void LoginWithDevice(const LoginWithDeviceRequest& request, ResultCallback<LoginResult> onSuccess,
                               ErrorCallback onError) = 0;
  virtual void LoginWithGameServices(const LoginWithGameServicesRequest& request,
                                     ResultCallback<LoginResult> onSuccess, ErrorCallback onError) = 0;

  // The calls below throw BackendRefusal when no player is logged in.
  virtual void UpdateDisplayName(const UpdateDisplayNameRequest& request,
                                 ResultCallback<UpdateDisplayNameResult> onSuccess, ErrorCallback onError) = 0;
  virtual void UpdateStatistics(const UpdateStatisticsRequest& request, ResultCallback<EmptyResult> onSuccess,
                                ErrorCallback onError) = 0;
  virtual void GetLeaderboard(const GetLeaderboardRequest& request, ResultCallback<GetLeaderboardResult> onSuccess,
                              ErrorCallback onError) = 0;
  virtual void UpdateUserData(const UpdateUserDataRequest& request, ResultCallback<EmptyResult> onSuccess,
                              ErrorCallback onError) = 0;
  virtual void GetUserData(const GetUserDataRequest& request, ResultCallback<GetUserDataResult> onSuccess,
                           ErrorCallback onError) = 0;

  // True once a login of this client succeeded.
  virtual bool IsLoggedIn() const = 0;
};

// Throws BackendRefusal (NotLoggedIn) unless `client` has a logged-in player: the check every
// implementation makes at the top of its non-login calls.
void RequireLogin(const BackendClient& client);

}  // namespace tiptoe
