/*
 * Keeps accounts, logins, statistics and player data in SQL tables, through connections borrowed
 * from the pool. Writes go through InTransaction, so each call takes effect whole or not at all,
 * and queries that change nothing go through Reading. Migrate has to run before the other methods
 * on a new database, because it creates their tables. Leaderboard positions are not stored: they
 * follow from the sort order at the time of the query, and both leaderboard methods share one page
 * query and one row converter.
 */
#include "server/game_store.h"

#include <openssl/rand.h>

#include <array>
#include <chrono>
#include <cstdio>

namespace tiptoe::server {

namespace {

// The version Migrate writes to the database. A schema change needs a higher number here and its
// own step in Migrate, or databases already at this version would not receive it.
constexpr int kSchemaVersion = 1;

// The same statements serve both databases; only the column types of the schema differ.
const char* const kSchemaV1[] = {
    ("CREATE TABLE IF NOT EXISTS accounts ("
    " player_id TEXT PRIMARY KEY, title TEXT NOT NULL, display_name TEXT, origination TEXT NOT NULL,"
    " created_at BIGINT NOT NULL)"),
    ("CREATE TABLE IF NOT EXISTS logins ("
    " title TEXT NOT NULL, kind TEXT NOT NULL, external_id TEXT NOT NULL, player_id TEXT NOT NULL,"
    " PRIMARY KEY (title, kind, external_id))"),
    ("CREATE TABLE IF NOT EXISTS statistics ("
    " player_id TEXT NOT NULL, name TEXT NOT NULL, title TEXT NOT NULL, value BIGINT NOT NULL,"
    " version BIGINT NOT NULL, updated_at BIGINT NOT NULL, PRIMARY KEY (player_id, name))"),
    "CREATE INDEX IF NOT EXISTS statistics_rank ON statistics (title, name, value DESC, player_id)",
    ("CREATE TABLE IF NOT EXISTS player_data ("
    " player_id TEXT NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL, PRIMARY KEY (player_id, key))"),
};

std::int64_t NowSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Runs body in a transaction on a borrowed connection; a failing connection is not reused.
template <class Body>
auto InTransaction(ConnectionPool& pool, Body&& body) {
  // The lease sits outside the try so that the catch can still mark it. The transaction sits
  // inside, so it is destroyed before the connection goes back to the pool. Only SqlError marks
  // the connection broken; after another exception it is reused.
  auto lease = pool.Acquire();
  try {
    SqlTransaction transaction(*lease);
    // A void result cannot be held in a variable, hence the two branches. In both, the commit
    // comes before the return, so a failed commit throws instead of reporting a result that was
    // not saved.
    if constexpr (std::is_void_v<decltype(body(*lease))>) {
      body(*lease);
      transaction.Commit();
    } else {
      auto result = body(*lease);
      transaction.Commit();
      return result;
    }
  } catch (const SqlError&) {
    lease.MarkBroken();
    throw;
  }
}

// Runs a read on a borrowed connection without a write lock: SQLite readers then run beside the
// writer, and PostgreSQL gives each statement its own snapshot.
template <class Body>
auto Reading(ConnectionPool& pool, Body&& body) {
  auto lease = pool.Acquire();
  try {
    return body(*lease);
  } catch (const SqlError&) {
    lease.MarkBroken();
    throw;
  }
}

}  // namespace

std::string_view LoginKindName(LoginKind kind) {
  switch (kind) {
    case LoginKind::Custom: return "custom";
    case LoginKind::Device: return "device";
    case LoginKind::Services: return "services";
  }
  // Reached only by a value outside the enum.
  return "custom";
}

// Makes a 16-character id from 8 random bytes. A failing generator throws SqlError, so the login
// is abandoned rather than given a predictable id.
std::string NewPlayerId() {
  std::array<unsigned char, 8> bytes{};
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) throw SqlError("no random bytes for a player id");
  std::string id;
  char digits[3];
  for (unsigned char b : bytes) {
    // The padding keeps the leading zero, so byte 10 becomes "0a" and the length stays at 16. The
    // buffer holds two digits and the terminator.
    std::snprintf(digits, sizeof digits, "%02x", b);
    id += digits;
  }
  return id;
}

// Brings the database to kSchemaVersion in one transaction and can run at every start: an
// up-to-date database only has its version written again. A database newer than this code is
// refused before its tables are changed.
void GameStore::Migrate() {
  InTransaction(pool_, [](SqlConnection& db) {
    if (db.Dialect() == "postgresql") {
      // Two servers starting together must not both create the tables.
      db.Execute("SELECT pg_advisory_xact_lock(84700001)");
    }
    db.Execute("CREATE TABLE IF NOT EXISTS schema_version (version BIGINT NOT NULL)");
    SqlRows current = db.Execute("SELECT version FROM schema_version");
    // No row means the version was never recorded, which counts as 0 and runs the first step.
    std::int64_t version = current.empty() ? 0 : Number(current[0], 0);
    if (version > kSchemaVersion) {
      throw SqlError("the database has schema version " + std::to_string(version) +
                     ", newer than this server knows (" + std::to_string(kSchemaVersion) + ")");
    }
    if (version < 1) {
      for (const char* statement : kSchemaV1) db.Execute(statement);
    }
    // The table holds a single row: the first run inserts it and later runs update it.
    if (current.empty()) db.Execute("INSERT INTO schema_version (version) VALUES ($1)", {std::int64_t{kSchemaVersion}});
    else db.Execute("UPDATE schema_version SET version = $1", {std::int64_t{kSchemaVersion}});
  });
}

// Finds the player behind a login, or creates one when create is set. An empty result means the
// login is unknown and create was false; the flag in LoginResult tells whether this call made the
// account.
std::optional<LoginResult> GameStore::Login(const std::string& title, LoginKind kind, const std::string& externalId,
                                            bool create) {
  const std::string kindName(LoginKindName(kind));
  // The return type is spelled out because the lambda returns both nullopt and LoginResult, from
  // which it could not be deduced.
  return InTransaction(pool_, [&](SqlConnection& db) -> std::optional<LoginResult> {
    const char* find = "SELECT player_id FROM logins WHERE title = $1 AND kind = $2 AND external_id = $3";
    SqlRows found = db.Execute(find, {title, kindName, externalId});
    if (!found.empty()) return LoginResult{Text(found[0], 0), false};
    if (!create) return std::nullopt;
    std::string playerId = NewPlayerId();
    // Another server may create the same login at the same moment: whoever inserts first wins.
    db.Execute(
        "INSERT INTO logins (title, kind, external_id, player_id) VALUES ($1, $2, $3, $4) "
        "ON CONFLICT (title, kind, external_id) DO NOTHING",
        {title, kindName, externalId, playerId});
    // Reads back who won. If servers A and B both insert, B's insert does nothing and this query
    // gives B the id from A, which B returns as not created. The account row is written only after
    // this check, so the loser's unused id leaves no account behind.
    found = db.Execute(find, {title, kindName, externalId});
    std::string winner = found.empty() ? playerId : Text(found[0], 0);
    if (winner != playerId) return LoginResult{winner, false};
    // Shares the transaction with the login row, so neither is saved without the other. The
    // display name stays NULL until SetDisplayName.
    db.Execute(
        "INSERT INTO accounts (player_id, title, display_name, origination, created_at) VALUES ($1, $2, NULL, $3, $4)",
        {playerId, title, kindName, NowSeconds()});
    return LoginResult{playerId, true};
  });
}

bool GameStore::PlayerExists(const std::string& playerId) {
  return Reading(pool_, [&](SqlConnection& db) {
    return !db.Execute("SELECT 1 FROM accounts WHERE player_id = $1", {playerId}).empty();
  });
}

// An unknown player id matches no row, so the call changes nothing and raises no error.
void GameStore::SetDisplayName(const std::string& playerId, const std::string& name) {
  InTransaction(pool_, [&](SqlConnection& db) {
    db.Execute("UPDATE accounts SET display_name = $1 WHERE player_id = $2", {name, playerId});
  });
}

// Inserts or overwrites one row per player and statistic. The new value replaces the old even when
// it is lower, and version is stored without being compared. Updates run in list order, so the
// last one for a repeated name stays.
void GameStore::UpdateStatistics(const std::string& title, const std::string& playerId,
                                 const std::vector<StatisticUpdate>& updates) {
  const std::int64_t now = NowSeconds();
  InTransaction(pool_, [&](SqlConnection& db) {
    for (const StatisticUpdate& update : updates) {
      db.Execute(
          "INSERT INTO statistics (player_id, name, title, value, version, updated_at) VALUES ($1, $2, $3, $4, $5, $6) "
          "ON CONFLICT (player_id, name) DO UPDATE SET value = excluded.value, version = excluded.version, "
          "updated_at = excluded.updated_at",
          {playerId, update.name, title, std::int64_t{update.value}, std::int64_t{update.version}, now});
    }
  });
}

// Numbers the rows upwards from firstPosition and reads columns by index, so the order here must
// match the SELECT list of kLeaderboardPage.
std::vector<LeaderboardEntry> GameStore::Rows(const SqlRows& rows, std::int64_t firstPosition) {
  std::vector<LeaderboardEntry> entries;
  entries.reserve(rows.size());
  for (const SqlRow& row : rows) {
    entries.push_back({firstPosition++, Text(row, 0), Text(row, 1), static_cast<std::int32_t>(Number(row, 2)),
                       Text(row, 3)});
  }
  return entries;
}

namespace {
// The player id breaks ties, giving equal values a fixed order; without it, rows could repeat or
// vanish between pages. The inner join leaves out statistics whose player has no account.
const char* const kLeaderboardPage =
    "SELECT s.player_id, a.display_name, s.value, a.origination FROM statistics s "
    "JOIN accounts a ON a.player_id = s.player_id "
    "WHERE s.title = $1 AND s.name = $2 ORDER BY s.value DESC, s.player_id ASC LIMIT $3 OFFSET $4";
}

// Positions count from 0, so start is both the offset and the first row's position: start 100
// numbers the rows 100, 101 and so on. A start past the end gives an empty list.
std::vector<LeaderboardEntry> GameStore::Leaderboard(const std::string& title, const std::string& statistic,
                                                     std::int64_t start, int count) {
  SqlRows rows = Reading(pool_, [&](SqlConnection& db) {
    return db.Execute(kLeaderboardPage, {title, statistic, std::int64_t{count}, start});
  });
  return Rows(rows, start);
}

// Finds the player's rank, then reads a page that begins about half of count above it. A player
// without this statistic gets an empty list.
std::vector<LeaderboardEntry> GameStore::LeaderboardAround(const std::string& title, const std::string& statistic,
                                                           const std::string& playerId, int count) {
  std::int64_t start = 0;
  SqlRows rows = Reading(pool_, [&](SqlConnection& db) {
    SqlRows own = db.Execute("SELECT value FROM statistics WHERE player_id = $1 AND name = $2 AND title = $3",
                             {playerId, statistic, title});
    if (own.empty()) return SqlRows{};
    std::int64_t value = Number(own[0], 0);
    // Counts the rows that sort ahead of the player, which is the position from 0. The condition
    // must mirror the ORDER BY of kLeaderboardPage, tie-break included, or the page would miss its
    // centre.
    SqlRows above = db.Execute(
        "SELECT COUNT(*) FROM statistics WHERE title = $1 AND name = $2 AND "
        "(value > $3 OR (value = $3 AND player_id < $4))",
        {title, statistic, value, playerId});
    std::int64_t rank = Number(above[0], 0);
    // With count 10, rank 42 starts at 37 and covers 37 to 46. Rank 3 would start at -2, so it is
    // clamped to 0 and the player sits nearer the top of the page.
    start = std::max<std::int64_t>(0, rank - count / 2);
    return db.Execute(kLeaderboardPage, {title, statistic, std::int64_t{count}, start});
  });
  return Rows(rows, start);
}

std::map<std::string, std::string> GameStore::GetData(const std::string& playerId) {
  SqlRows rows = Reading(pool_, [&](SqlConnection& db) {
    return db.Execute("SELECT key, value FROM player_data WHERE player_id = $1 ORDER BY key", {playerId});
  });
  std::map<std::string, std::string> data;
  for (const SqlRow& row : rows) data.emplace(Text(row, 0), Text(row, 1));
  return data;
}

// Applies the entries in one transaction: an empty optional deletes its key, and a string inserts
// or replaces it. Keys not named keep their values, and deleting an absent key does nothing.
void GameStore::SetData(const std::string& playerId,
                        const std::map<std::string, std::optional<std::string>>& entries) {
  InTransaction(pool_, [&](SqlConnection& db) {
    for (const auto& [key, value] : entries) {
      if (!value) {
        db.Execute("DELETE FROM player_data WHERE player_id = $1 AND key = $2", {playerId, key});
        continue;
      }
      db.Execute(
          "INSERT INTO player_data (player_id, key, value) VALUES ($1, $2, $3) "
          "ON CONFLICT (player_id, key) DO UPDATE SET value = excluded.value",
          {playerId, key, *value});
    }
  });
}

}  // namespace tiptoe::server
