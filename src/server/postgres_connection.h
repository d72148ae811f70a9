#pragma once
// PostgreSQL through libpqxx. Statements run inside one open transaction at a time.

#include <memory>
#include <string>

#include "server/sql_connection.h"

namespace tiptoe::server {

class PostgresConnection : public SqlConnection {
 public:
  // url: a libpq connection string or postgresql:// address.
  explicit PostgresConnection(const std::string& url);
  ~PostgresConnection() override;

  SqlRows Execute(std::string_view sql, const std::vector<SqlValue>& params) override;
  void Begin() override;
  void Commit() override;
  void Rollback() noexcept override;
  std::string_view Dialect() const override { return "postgresql"; }

 private:
  struct Impl;  // libpqxx's connection and the open transaction
  std::unique_ptr<Impl> impl_;
};

}  // namespace tiptoe::server
