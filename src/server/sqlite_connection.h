#pragma once
// SQLite through its C library: one file, WAL journal, prepared statements kept per connection.

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

#include "server/sql_connection.h"

struct sqlite3;
struct sqlite3_stmt;

namespace tiptoe::server {

class SqliteConnection : public SqlConnection {
 public:
  // Opens (creating) the database file. fullSync: every commit reaches the disk before it is
  // acknowledged (survives power loss); otherwise commits survive a crash of the process.
  SqliteConnection(const std::filesystem::path& file, bool fullSync);
  ~SqliteConnection() override;

  SqlRows Execute(std::string_view sql, const std::vector<SqlValue>& params) override;
  void Begin() override;
  void Commit() override;
  void Rollback() noexcept override;
  std::string_view Dialect() const override { return "sqlite"; }

 private:
  sqlite3_stmt* Prepare(std::string_view sql);
  [[noreturn]] void Fail(std::string_view what) const;

  sqlite3* db_ = nullptr;
  std::unordered_map<std::string, sqlite3_stmt*> statements_;
};

}  // namespace tiptoe::server
