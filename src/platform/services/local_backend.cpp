/*
 * Serves the backend calls from a SQLite file on the same machine. Each call checks its input,
 * runs its SQL at once on the calling thread and hands the answer to ServiceDispatch, so the
 * callback gets it as a posted task. Logins find or create an account, and their posted answer
 * fills the shared session that later calls read for the account and title. Writes of several rows
 * share one transaction, and an SQLite error becomes a logged warning and an InternalError answer.
 */
#include "platform/services/local_backend.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <random>

#include "platform/log/debug_log.h"
#include "platform/services/internal/sqlite_db.h"
#include "platform/services/service_dispatch.h"
#include "platform/storage/file_quarantine.h"
#include "platform/storage/utf8.h"

namespace tiptoe {
namespace {

// Run at every opening, so each statement must tolerate what already exists; changing a column
// here does not alter a table in an existing file. `reached` is a rising counter rather than a
// time, and orders equal values. The index follows the leaderboard's lookup and sort order.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS accounts(
  id TEXT PRIMARY KEY,
  title TEXT NOT NULL,
  provider INTEGER NOT NULL,
  display_name TEXT,
  device_name TEXT,
  os TEXT);
CREATE TABLE IF NOT EXISTS logins(
  title TEXT NOT NULL,
  provider INTEGER NOT NULL,
  external_id TEXT NOT NULL,
  account_id TEXT NOT NULL REFERENCES accounts(id),
  PRIMARY KEY(title, provider, external_id));
CREATE TABLE IF NOT EXISTS statistics(
  account_id TEXT NOT NULL REFERENCES accounts(id),
  name TEXT NOT NULL,
  version INTEGER NOT NULL,
  value INTEGER NOT NULL,
  reached INTEGER NOT NULL,
  PRIMARY KEY(account_id, name, version));
CREATE INDEX IF NOT EXISTS statistics_by_value ON statistics(name, version, value DESC, reached);
CREATE TABLE IF NOT EXISTS user_data(
  account_id TEXT NOT NULL REFERENCES accounts(id),
  key TEXT NOT NULL,
  value TEXT NOT NULL,
  PRIMARY KEY(account_id, key));
)sql";

// Held in 64 bits so that a value outside the 32-bit range can be compared before it is narrowed.
constexpr std::int64_t kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();

// Code points of valid UTF-8 text.
std::size_t CharacterCount(std::string_view text) {
  // Counts the bytes that begin a character and skips continuation bytes (10xxxxxx). "é" is C3 A9:
  // C3 counts and A9 does not, giving 1.
  std::size_t count = 0;
  for (const char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  return count;
}

// C0 controls, DEL and the C1 controls (U+0080–U+009F, encoded as C2 80–C2 9F).
bool HasControlCharacters(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == 0x7F) return true;
    // The second byte decides: C2 85 is a control character, while C2 A9 is the sign ©. A byte
    // from 80 to 9F after another lead byte is ordinary text, as in "É" (C3 89), so it must not be
    // refused by itself.
    if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) <= 0x9F) return true;
  }
  return false;
}

// Accepts 1 to 100 bytes from 0x21 to 0x7E, which is ASCII without the space. Since every such
// character is one byte, the size is also the character count.
bool IsIdentifier(std::string_view text) {
  if (text.empty() || text.size() > 100) return false;
  for (const char character : text) {
    const auto c = static_cast<unsigned char>(character);
    if (c <= 0x20 || c >= 0x7F) return false;
  }
  return true;
}

// UTF-8 validity is tested before the two checks that rely on it. The limit counts characters, not
// bytes: 25 times "é" is 50 bytes and still passes a limit of 25.
bool IsName(std::string_view text, std::size_t maxCharacters) {
  return !text.empty() && IsValidUtf8(text) && !HasControlCharacters(text) && CharacterCount(text) <= maxCharacters;
}

// Sixteen hexadecimal digits from two 32-bit draws, lowest four bits first, so a draw of 0x1A
// gives "A1000000". Nothing here looks for a repeat; the primary key of accounts refuses one.
std::string NewAccountId() {
  std::random_device entropy;
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string id;
  for (int i = 0; i < 2; ++i) {
    std::uint32_t bits = entropy();
    for (int nibble = 0; nibble < 8; ++nibble, bits >>= 4) id += kHex[bits & 0xF];
  }
  return id;
}

// Posts the success answer. The task owns the callback and the result and refers to nothing in the
// backend, so it does not depend on the backend still being there. An empty callback is allowed.
template <class Result>
void Succeed(ResultCallback<Result> onSuccess, Result result) {
  ServiceDispatch::Post([onSuccess = std::move(onSuccess), result = std::move(result)] {
    if (onSuccess) onSuccess(result);
  });
}

void Fail(ErrorCallback onError, BackendErrorCode code, std::string message) {
  ServiceDispatch::Post([onError = std::move(onError), error = BackendError{code, std::move(message)}] {
    if (onError) onError(error);
  });
}

// `what` completes the sentence "could not ...". SQLite's own message goes to the log only, and
// the caller gets the general sentence.
void FailInternal(ErrorCallback onError, const char* what, const std::exception& e) {
  Debug::LogWarning(std::string("The local backend could not ") + what + ": " + e.what());
  Fail(std::move(onError), BackendErrorCode::InternalError, std::string("The local backend could not ") + what);
}

// Turns a stored number back into a provider, or nullopt if it lies outside the enum. The numbers
// are kept in the file, so reordering the enum would change what old rows mean, and a provider
// added after GameServices needs a new upper bound here.
std::optional<LoginProvider> ProviderFrom(std::int64_t value) {
  if (value < 0 || value > static_cast<int>(LoginProvider::GameServices)) return std::nullopt;
  return static_cast<LoginProvider>(value);
}

}  // namespace

// Throws std::runtime_error when no usable database can be opened, so a constructed backend has
// its schema in place.
LocalBackend::LocalBackend(const std::filesystem::path& file) : file_(file) { Open(); }

// Defined here, where sqlite::Database is a complete type, as deleting db_ requires.
LocalBackend::~LocalBackend() = default;

// Opens the file, checks it and creates the tables. If that fails for a file on disk, the file is
// moved aside and a second attempt starts with a new one; a second failure, or any failure in
// memory, is thrown to the caller.
void LocalBackend::Open() {
  const bool inMemory = file_ == ":memory:";
  if (!inMemory) {
    std::error_code error;
    // The error is not looked at, because a directory that could not be made shows up as a failure
    // to open the database just below.
    std::filesystem::create_directories(file_.parent_path(), error);
  }
  for (int attempt = 0; attempt < 2; ++attempt) {
    try {
      db_ = std::make_unique<sqlite::Database>(file_.string());
      // Accounts are the players' data: readable by their owner only, like the store. Set before
      // the first write, so the journal files SQLite makes beside it take the same permissions.
      if (!inMemory) {
        std::error_code ignored;
        std::filesystem::permissions(file_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                     ignored);
      }
      // WAL keeps every committed transaction through a killed process; a reader never sees a
      // half-written one.
      db_->Execute("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON;");
      sqlite::Statement check(*db_, "PRAGMA quick_check");
      // Thrown inside the try block so that a damaged file takes the same path as one that does
      // not open.
      if (!check.Step() || check.Text(0) != "ok") throw sqlite::Error("the database fails its integrity check");
      db_->Execute(kSchema);
      return;
    } catch (const sqlite::Error& e) {
      // Closes the connection before the file is renamed. The check statement, which refers to
      // this database, has already been destroyed on the way into the handler.
      db_.reset();
      if (inMemory || attempt > 0) throw std::runtime_error("The local backend cannot open " + file_.string() + ": " + e.what());
      // Never write over what may be the only copy of the players' accounts.
      Result<std::filesystem::path> moved = MoveFileAside(file_);
      if (!moved) throw std::runtime_error("The local backend cannot open " + file_.string() + ": " + e.what());
      // The -wal file can hold committed transactions not yet copied into the main file, so it
      // moves along. It keeps the main file's new name plus the suffix, the only name under which
      // SQLite would find it again.
      for (const char* suffix : {"-wal", "-shm"}) {
        std::error_code ignored;
        std::filesystem::path side = file_.string() + suffix;
        if (std::filesystem::exists(side, ignored)) std::filesystem::rename(side, moved->string() + suffix, ignored);
      }
      Debug::LogWarning("The local backend's database " + file_.string() + " could not be used (" + e.what() +
                        "); it was moved to " + moved->string() + " and a new one is made.");
    }
  }
}

// ---- Logins

void LocalBackend::LoginWithCustomId(const LoginWithCustomIdRequest& request, ResultCallback<LoginResult> onSuccess,
                                     ErrorCallback onError) {
  DoLogin({request.TitleId, LoginProvider::CustomId, request.CustomId, "", "", request.CreateAccount},
          std::move(onSuccess), std::move(onError));
}

void LocalBackend::LoginWithDevice(const LoginWithDeviceRequest& request, ResultCallback<LoginResult> onSuccess,
                                   ErrorCallback onError) {
  DoLogin({request.TitleId, LoginProvider::Device, request.DeviceId, request.DeviceName, request.OS,
           request.CreateAccount},
          std::move(onSuccess), std::move(onError));
}

void LocalBackend::LoginWithGameServices(const LoginWithGameServicesRequest& request,
                                         ResultCallback<LoginResult> onSuccess, ErrorCallback onError) {
  DoLogin({request.TitleId, LoginProvider::GameServices, request.PlayerId, "", "", request.CreateAccount},
          std::move(onSuccess), std::move(onError));
}

// All three logins end here. The title, provider and identifier together select the account, so
// the same identifier under another provider or title is a different login.
void LocalBackend::DoLogin(const Login& login, ResultCallback<LoginResult> onSuccess, ErrorCallback onError) {
  if (!IsIdentifier(login.title))
    return Fail(std::move(onError), BackendErrorCode::InvalidTitle, "The title id must be 1-100 printable characters");
  if (!IsIdentifier(login.externalId))
    return Fail(std::move(onError), BackendErrorCode::InvalidLogin,
                "The login identifier must be 1-100 printable characters without spaces");
  // Text that is not UTF-8 is stored as empty and does not fail the login. Both values are written
  // only when an account is created; later logins leave them as they are.
  const std::string deviceName = IsValidUtf8(login.deviceName) ? login.deviceName.substr(0, 200) : "";
  const std::string os = IsValidUtf8(login.os) ? login.os.substr(0, 200) : "";
  try {
    // Covers the lookup and both inserts, so an account cannot remain without the login row that
    // leads to it.
    sqlite::Transaction transaction(*db_);
    sqlite::Statement find(*db_, "SELECT account_id FROM logins WHERE title = ?1 AND provider = ?2 AND external_id = ?3");
    find.Bind(1, login.title).Bind(2, static_cast<std::int64_t>(login.provider)).Bind(3, login.externalId);
    LoginResult result;
    if (find.Step()) {
      result.AccountId = find.Text(0);
    } else if (!login.create) {
      // Leaving without Commit rolls the transaction back; nothing had been written yet.
      return Fail(std::move(onError), BackendErrorCode::AccountNotFound, "No account has this login");
    } else {
      // The account row goes in before the login row, whose account_id refers to it.
      result.AccountId = NewAccountId();
      result.NewlyCreated = true;
      sqlite::Statement account(*db_, "INSERT INTO accounts(id, title, provider, device_name, os) VALUES(?1, ?2, ?3, ?4, ?5)");
      account.Bind(1, result.AccountId).Bind(2, login.title).Bind(3, static_cast<std::int64_t>(login.provider));
      account.Bind(4, deviceName).Bind(5, os).Run();
      sqlite::Statement link(*db_, "INSERT INTO logins(title, provider, external_id, account_id) VALUES(?1, ?2, ?3, ?4)");
      link.Bind(1, login.title).Bind(2, static_cast<std::int64_t>(login.provider)).Bind(3, login.externalId);
      link.Bind(4, result.AccountId).Run();
    }
    transaction.Commit();
    // Held weakly because the answer may run after the backend is gone. The previous session stays
    // in force until this answer is delivered.
    std::weak_ptr<Session> session = session_;
    ServiceDispatch::Post([session, title = login.title, result = std::move(result), onSuccess = std::move(onSuccess)] {
      // The session is filled in before the callback, which may then call on behalf of the player
      // at once.
      if (std::shared_ptr<Session> live = session.lock()) *live = {result.AccountId, title};
      if (onSuccess) onSuccess(result);
    });
  } catch (const sqlite::Error& e) {
    FailInternal(std::move(onError), "log in", e);
  }
}

// ---- Calls for the logged-in player

void LocalBackend::UpdateDisplayName(const UpdateDisplayNameRequest& request,
                                     ResultCallback<UpdateDisplayNameResult> onSuccess, ErrorCallback onError) {
  RequireLogin(*this);
  if (!IsName(request.DisplayName, 25))
    return Fail(std::move(onError), BackendErrorCode::InvalidDisplayName,
                "A display name has 1-25 characters and no control characters");
  try {
    // Changes only the session's own account. The schema does not make names unique, so two
    // players may carry the same one.
    sqlite::Statement update(*db_, "UPDATE accounts SET display_name = ?1 WHERE id = ?2");
    update.Bind(1, request.DisplayName).Bind(2, session_->account).Run();
    Succeed(std::move(onSuccess), UpdateDisplayNameResult{request.DisplayName});
  } catch (const sqlite::Error& e) {
    FailInternal(std::move(onError), "store the display name", e);
  }
}

// Checks the whole list before writing, so one bad entry refuses them all. A new value replaces
// the old one even when it is lower. With 7 as the highest `reached`, a changed value is stored
// with 8, while sending the same value again keeps its old number and its place among ties.
void LocalBackend::UpdateStatistics(const UpdateStatisticsRequest& request, ResultCallback<EmptyResult> onSuccess,
                                    ErrorCallback onError) {
  RequireLogin(*this);
  if (request.Statistics.empty() || request.Statistics.size() > 25)
    return Fail(std::move(onError), BackendErrorCode::InvalidStatistic, "Send 1-25 statistics at a time");
  for (const StatisticUpdate& stat : request.Statistics) {
    if (!IsName(stat.StatisticName, 64))
      return Fail(std::move(onError), BackendErrorCode::InvalidStatistic,
                  "A statistic name has 1-64 characters and no control characters");
    if (stat.Value < kInt32Min || stat.Value > kInt32Max || stat.Version < 0 || stat.Version > kInt32Max)
      return Fail(std::move(onError), BackendErrorCode::InvalidStatistic,
                  "Statistic " + stat.StatisticName + ": the value and version must fit in 32 bits (version from 0)");
  }
  try {
    sqlite::Transaction transaction(*db_);
    // Entries are written in the order given, so if a name and version occur twice the later one
    // stands.
    for (const StatisticUpdate& stat : request.Statistics) {
      // A value that does not change keeps the moment it was reached, so ties stay in order.
      sqlite::Statement upsert(*db_, R"sql(
        INSERT INTO statistics(account_id, name, version, value, reached)
        VALUES(?1, ?2, ?3, ?4, (SELECT COALESCE(MAX(reached), 0) + 1 FROM statistics))
        ON CONFLICT(account_id, name, version) DO UPDATE SET
          reached = CASE WHEN value = excluded.value THEN reached ELSE excluded.reached END,
          value = excluded.value)sql");
      upsert.Bind(1, session_->account).Bind(2, stat.StatisticName).Bind(3, stat.Version).Bind(4, stat.Value).Run();
    }
    transaction.Commit();
    Succeed(std::move(onSuccess), EmptyResult{});
  } catch (const sqlite::Error& e) {
    FailInternal(std::move(onError), "store the statistics", e);
  }
}

void LocalBackend::GetLeaderboard(const GetLeaderboardRequest& request, ResultCallback<GetLeaderboardResult> onSuccess,
                                  ErrorCallback onError) {
  RequireLogin(*this);
  if (!IsName(request.StatisticName, 64))
    return Fail(std::move(onError), BackendErrorCode::InvalidStatistic, "Name the statistic (1-64 characters)");
  if (request.StartPosition < 0 || request.MaxResultsCount < 1 || request.MaxResultsCount > 100)
    return Fail(std::move(onError), BackendErrorCode::InvalidRequest,
                "A leaderboard page starts at position 0 or later and has 1-100 rows");
  try {
    // The board shows the highest version that any account of this title has stored. Once one
    // player has version 2, players with only version 1 no longer appear.
    sqlite::Statement version(*db_, R"sql(
      SELECT MAX(s.version) FROM statistics s JOIN accounts a ON a.id = s.account_id
      WHERE a.title = ?1 AND s.name = ?2)sql");
    version.Bind(1, session_->title).Bind(2, request.StatisticName);
    GetLeaderboardResult result;
    // MAX over no rows still returns one row, holding NULL, hence both tests. With no values at
    // all the Leaderboard stays unset, whereas a page past the last row is an empty list.
    if (version.Step() && !version.IsNull(0)) {
      sqlite::Statement rows(*db_, R"sql(
        SELECT a.display_name, a.id, s.value, a.provider
        FROM statistics s JOIN accounts a ON a.id = s.account_id
        WHERE a.title = ?1 AND s.name = ?2 AND s.version = ?3
        ORDER BY s.value DESC, s.reached ASC LIMIT ?4 OFFSET ?5)sql");
      rows.Bind(1, session_->title).Bind(2, request.StatisticName).Bind(3, version.Int(0));
      rows.Bind(4, static_cast<std::int64_t>(request.MaxResultsCount)).Bind(5, static_cast<std::int64_t>(request.StartPosition));
      std::vector<LeaderboardEntry> entries;
      // Positions count from 0 and continue from the requested start: a page from 10 begins with
      // position 10. Equal values still get different positions, in the order they were reached.
      for (int position = request.StartPosition; rows.Step(); ++position) {
        LeaderboardEntry entry;
        if (request.ShowDisplayName) entry.DisplayName = rows.Text(0);
        entry.AccountId = rows.Text(1);
        entry.Position = position;
        // The cast loses nothing for values stored by UpdateStatistics, which refuses those beyond
        // 32 bits.
        entry.StatValue = static_cast<int>(rows.Int(2));
        if (request.ShowOrigination) entry.Origination = ProviderFrom(rows.Int(3)).value_or(LoginProvider::Unknown);
        entries.push_back(std::move(entry));
      }
      result.Leaderboard = std::move(entries);
    }
    Succeed(std::move(onSuccess), std::move(result));
  } catch (const sqlite::Error& e) {
    FailInternal(std::move(onError), "read the leaderboard", e);
  }
}

// Adds or replaces the given keys and leaves the account's other keys alone; there is no removal
// here. As with statistics, one bad entry refuses the whole request.
void LocalBackend::UpdateUserData(const UpdateUserDataRequest& request, ResultCallback<EmptyResult> onSuccess,
                                  ErrorCallback onError) {
  RequireLogin(*this);
  if (request.Data.empty() || request.Data.size() > 10)
    return Fail(std::move(onError), BackendErrorCode::InvalidData, "Send 1-10 data entries at a time");
  for (const auto& [key, value] : request.Data) {
    if (!IsName(key, 64))
      return Fail(std::move(onError), BackendErrorCode::InvalidData, "A data key has 1-64 characters and no control characters");
    // The limit counts bytes, and the cheap size test comes before the scan of the text. An empty
    // value is accepted.
    if (value.size() > kMaxValueBytes || !IsValidUtf8(value))
      return Fail(std::move(onError), BackendErrorCode::InvalidData,
                  "Data value '" + key + "' must be UTF-8 text of at most 256 KB");
  }
  try {
    sqlite::Transaction transaction(*db_);
    for (const auto& [key, value] : request.Data) {
      sqlite::Statement upsert(*db_, R"sql(
        INSERT INTO user_data(account_id, key, value) VALUES(?1, ?2, ?3)
        ON CONFLICT(account_id, key) DO UPDATE SET value = excluded.value)sql");
      upsert.Bind(1, session_->account).Bind(2, key).Bind(3, value).Run();
    }
    transaction.Commit();
    Succeed(std::move(onSuccess), EmptyResult{});
  } catch (const sqlite::Error& e) {
    FailInternal(std::move(onError), "store the player data", e);
  }
}

void LocalBackend::GetUserData(const GetUserDataRequest& request, ResultCallback<GetUserDataResult> onSuccess,
                               ErrorCallback onError) {
  RequireLogin(*this);
  // An empty id means the player's own account. Another id is allowed as long as it belongs to the
  // same title, which the query below checks.
  const std::string account = request.AccountId.empty() ? session_->account : request.AccountId;
  try {
    // Tells an unknown account from one that has no data: the first is an error, the second a
    // success with nothing in it.
    sqlite::Statement known(*db_, "SELECT 1 FROM accounts WHERE id = ?1 AND title = ?2");
    known.Bind(1, account).Bind(2, session_->title);
    if (!known.Step()) return Fail(std::move(onError), BackendErrorCode::AccountNotFound, "No such account in this title");
    sqlite::Statement rows(*db_, "SELECT key, value FROM user_data WHERE account_id = ?1 ORDER BY key");
    rows.Bind(1, account);
    GetUserDataResult result;
    result.Request = request;
    std::map<std::string, UserDataRecord> data;
    while (rows.Step()) {
      std::string key = rows.Text(0);
      // An empty key list asks for everything. Requested keys that are not stored are left out of
      // the answer without an error.
      if (!request.Keys.empty() && std::find(request.Keys.begin(), request.Keys.end(), key) == request.Keys.end()) continue;
      data.emplace(std::move(key), UserDataRecord{rows.Text(1)});
    }
    // Data stays unset when no entry is left after the filter, so a caller must test for it before
    // reading.
    if (!data.empty()) result.Data = std::move(data);
    Succeed(std::move(onSuccess), std::move(result));
  } catch (const sqlite::Error& e) {
    FailInternal(std::move(onError), "read the player data", e);
  }
}

}  // namespace tiptoe
