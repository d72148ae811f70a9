#pragma once
// The little the store needs from a SQL database, so its queries are written once for SQLite and
// PostgreSQL. Statements use $1, $2, … placeholders (both databases accept them) and return rows
// of text cells; a null cell is an empty optional.

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tiptoe::server {

using SqlValue = std::variant<std::nullptr_t, std::int64_t, std::string>;
using SqlRow = std::vector<std::optional<std::string>>;
using SqlRows = std::vector<SqlRow>;

// A database failure (lost connection, disk full, constraint broken). The store turns it into a
// 503 answer; it never reaches a client as a crash.
class SqlError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class SqlConnection {
 public:
  virtual ~SqlConnection() = default;
  // Runs one statement; throws SqlError.
  virtual SqlRows Execute(std::string_view sql, const std::vector<SqlValue>& params = {}) = 0;
  virtual void Begin() = 0;
  virtual void Commit() = 0;
  virtual void Rollback() noexcept = 0;
  // What the schema text needs to know: "sqlite" or "postgresql".
  virtual std::string_view Dialect() const = 0;
};

// Cell helpers: a row's column as text or number (0 / empty for null).
std::string Text(const SqlRow& row, std::size_t column);
std::int64_t Number(const SqlRow& row, std::size_t column);

// Begins in the constructor; rolls back unless Commit() was called.
class SqlTransaction {
 public:
  explicit SqlTransaction(SqlConnection& connection) : connection_(connection) { connection_.Begin(); }
  ~SqlTransaction() {
    if (!done_) connection_.Rollback();
  }
  SqlTransaction(const SqlTransaction&) = delete;
  SqlTransaction& operator=(const SqlTransaction&) = delete;
  void Commit() {
    connection_.Commit();
    done_ = true;
  }

 private:
  SqlConnection& connection_;
  bool done_ = false;
};

}  // namespace tiptoe::server
