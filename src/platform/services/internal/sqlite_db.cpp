/*
 * Wraps SQLite's C handles in objects that release them in their destructors and turn error codes
 * into Error exceptions. A Database owns the connection; a Statement is prepared against it,
 * bound, stepped and read. Statements must be destroyed before their Database, because
 * sqlite3_close refuses to close a connection that still has prepared statements. A Transaction
 * rolls back in its destructor unless Commit succeeded.
 */
#include "platform/services/internal/sqlite_db.h"

#include <sqlite3.h>

namespace tiptoe::sqlite {

Database::Database(const std::string& file) {
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
  if (sqlite3_open_v2(file.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
    // SQLite usually hands back a handle even when opening fails, and it holds the message, so the
    // text is copied before the close. The destructor does not run after a throwing constructor.
    std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    db_ = nullptr;
    throw Error(message);
  }
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, 2000);
}

Database::~Database() { sqlite3_close(db_); }

void Database::Execute(std::string_view sql) {
  char* message = nullptr;
  // The copy supplies the terminating zero that sqlite3_exec needs and a string_view may lack.
  if (sqlite3_exec(db_, std::string(sql).c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
    std::string text = message ? message : sqlite3_errmsg(db_);
    sqlite3_free(message);
    throw Error(text);
  }
}

std::string Database::Message() const { return sqlite3_errmsg(db_); }

Statement::Statement(Database& db, std::string_view sql) : db_(db) {
  if (sqlite3_prepare_v2(db.handle(), sql.data(), static_cast<int>(sql.size()), &statement_, nullptr) != SQLITE_OK)
    throw Error(db.Message());
}

Statement::~Statement() { sqlite3_finalize(statement_); }

Statement& Statement::Bind(int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's buffer may go away before Step().
  if (sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) != SQLITE_OK)
    throw Error(db_.Message());
  return *this;
}

Statement& Statement::Bind(int index, std::int64_t value) {
  if (sqlite3_bind_int64(statement_, index, value) != SQLITE_OK) throw Error(db_.Message());
  return *this;
}

Statement& Statement::BindNull(int index) {
  if (sqlite3_bind_null(statement_, index) != SQLITE_OK) throw Error(db_.Message());
  return *this;
}

bool Statement::Step() {
  const int result = sqlite3_step(statement_);
  if (result == SQLITE_ROW) return true;
  if (result == SQLITE_DONE) return false;
  throw Error(db_.Message());
}

void Statement::Run() {
  while (Step()) {
  }
}

// NULL reads as empty text; use IsNull() to tell them apart. The byte count is asked for after the
// text, since fetching the text may convert the value.
std::string Statement::Text(int column) const {
  const unsigned char* text = sqlite3_column_text(statement_, column);
  if (!text) return {};
  return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)));
}

std::int64_t Statement::Int(int column) const { return sqlite3_column_int64(statement_, column); }

bool Statement::IsNull(int column) const { return sqlite3_column_type(statement_, column) == SQLITE_NULL; }

// IMMEDIATE takes the write lock at once, so what is read inside cannot be changed by another
// connection before the write.
Transaction::Transaction(Database& db) : db_(db) { db_.Execute("BEGIN IMMEDIATE"); }

Transaction::~Transaction() {
  if (done_) return;
  try {
    db_.Execute("ROLLBACK");
  } catch (const Error&) {
    // Nothing was committed; SQLite rolls back on its own when the statement failed already.
  }
}

void Transaction::Commit() {
  db_.Execute("COMMIT");
  // Reached only when COMMIT succeeded; after a failed one the destructor still attempts the
  // rollback.
  done_ = true;
}

}  // namespace tiptoe::sqlite
