/*
 * Runs SQL on one SQLite handle. Execute takes a compiled statement from Prepare, binds the
 * parameters, steps through the result and copies each cell out as text. Statements are kept by
 * their SQL text until the destructor, so every run must first clear what the last one left. The
 * constructor's settings and the transaction methods go through Execute too.
 */
#include "server/sqlite_connection.h"

#include <sqlite3.h>

namespace tiptoe::server {

SqliteConnection::SqliteConnection(const std::filesystem::path& file, bool fullSync) {
  // NOMUTEX turns off SQLite's own locking of the handle, so only one thread at a time may use a
  // connection.
  if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                      nullptr) != SQLITE_OK) {
    // A failed open can still leave a handle. It holds the message, so the text is copied before
    // the handle is closed.
    std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    db_ = nullptr;
    throw SqlError("cannot open " + file.string() + ": " + message);
  }
  // Writers queue for each other instead of failing at once.
  sqlite3_busy_timeout(db_, 5000);
  Execute("PRAGMA journal_mode=WAL", {});
  Execute(fullSync ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL", {});
  // SQLite keeps this setting per connection, not in the file, so each open has to repeat it.
  Execute("PRAGMA foreign_keys=ON", {});
}

SqliteConnection::~SqliteConnection() {
  // Statements go first: sqlite3_close refuses to close a handle that still has some.
  for (auto& [sql, statement] : statements_) sqlite3_finalize(statement);
  sqlite3_close(db_);
}

void SqliteConnection::Fail(std::string_view what) const {
  throw SqlError(std::string(what) + ": " + sqlite3_errmsg(db_));
}

// Entries are never evicted, so values belong in parameters; SQL text with values written into it
// would add a new statement for each value.
sqlite3_stmt* SqliteConnection::Prepare(std::string_view sql) {
  std::string key(sql);
  if (auto it = statements_.find(key); it != statements_.end()) return it->second;
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db_, key.c_str(), static_cast<int>(key.size()), &statement, nullptr) != SQLITE_OK)
    Fail("prepare");
  statements_.emplace(std::move(key), statement);
  return statement;
}

SqlRows SqliteConnection::Execute(std::string_view sql, const std::vector<SqlValue>& params) {
  sqlite3_stmt* statement = Prepare(sql);
  // A run that threw may have left the statement bound or half done. Binding needs a reset
  // statement, and a reset alone keeps the old values.
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  for (std::size_t i = 0; i < params.size(); ++i) {
    // SQLite numbers "$N" parameters in the order they first appear, not by N: look each up.
    const std::string name = "$" + std::to_string(i + 1);
    // In "b = $2 AND a = $1", $2 has index 1 and $1 has index 2.
    int index = sqlite3_bind_parameter_index(statement, name.c_str());
    if (index == 0) continue;  // the statement does not use this one
    int rc = SQLITE_OK;
    if (const auto* number = std::get_if<std::int64_t>(&params[i])) {
      rc = sqlite3_bind_int64(statement, index, *number);
    } else if (const auto* text = std::get_if<std::string>(&params[i])) {
      rc = sqlite3_bind_text(statement, index, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
    } else {
      rc = sqlite3_bind_null(statement, index);
    }
    if (rc != SQLITE_OK) Fail("bind");
  }
  SqlRows rows;
  const int columns = sqlite3_column_count(statement);
  for (;;) {
    int rc = sqlite3_step(statement);
    if (rc == SQLITE_DONE) break;
    if (rc != SQLITE_ROW) {
      sqlite3_reset(statement);
      Fail("step");
    }
    SqlRow& row = rows.emplace_back();
    row.reserve(static_cast<std::size_t>(columns));
    for (int c = 0; c < columns; ++c) {
      if (sqlite3_column_type(statement, c) == SQLITE_NULL) {
        row.emplace_back();
      } else {
        // The text is fetched before its length, because fetching may convert a number to text and
        // the length must be that of the result. The next step invalidates the pointer, hence the
        // copy.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
        row.emplace_back(std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, c))));
      }
    }
  }
  sqlite3_reset(statement);
  return rows;
}

// IMMEDIATE takes the write lock here, so waiting for another writer happens before any work is
// done, not at the first write.
void SqliteConnection::Begin() { Execute("BEGIN IMMEDIATE", {}); }
void SqliteConnection::Commit() { Execute("COMMIT", {}); }
void SqliteConnection::Rollback() noexcept {
  try {
    // Some errors make SQLite roll back by itself; a second ROLLBACK would then fail.
    if (!sqlite3_get_autocommit(db_)) Execute("ROLLBACK", {});
  } catch (const SqlError&) {
    // The transaction is gone either way.
  }
}

}  // namespace tiptoe::server
