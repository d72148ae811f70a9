/*
 * Runs SQL through libpqxx and hands back rows of optional text. Begin stores a transaction in the
 * Impl, and Execute calls join it until Commit or Rollback clears it; without one, Execute wraps
 * its statement in a transaction of its own. Parameters travel as text. The pqxx failures caught
 * here are rethrown as SqlError, so callers need not know the library.
 */
#include "server/postgres_connection.h"

#include <pqxx/pqxx>

namespace tiptoe::server {

struct PostgresConnection::Impl {
  std::unique_ptr<pqxx::connection> connection;
  std::unique_ptr<pqxx::work> transaction;
};

namespace {

// pqxx turns an empty optional into NULL and everything else into text.
std::vector<std::optional<std::string>> AsText(const std::vector<SqlValue>& params) {
  std::vector<std::optional<std::string>> out;
  out.reserve(params.size());
  for (const SqlValue& value : params) {
    // Numbers become decimal text, so 42 is sent as "42"; a value that is neither number nor text
    // becomes an empty optional.
    if (const auto* number = std::get_if<std::int64_t>(&value)) out.emplace_back(std::to_string(*number));
    else if (const auto* text = std::get_if<std::string>(&value)) out.emplace_back(*text);
    else out.emplace_back();
  }
  return out;
}

}  // namespace

PostgresConnection::PostgresConnection(const std::string& url) : impl_(std::make_unique<Impl>()) {
  try {
    impl_->connection = std::make_unique<pqxx::connection>(url);
  } catch (const std::exception& e) {
    // libpq's message can carry the password of a URL: say only that it failed and why in short.
    std::string reason = e.what();
    if (auto newline = reason.find('\n'); newline != std::string::npos) reason.resize(newline);
    throw SqlError("cannot connect to PostgreSQL: " + reason);
  }
}

PostgresConnection::~PostgresConnection() {
  // The transaction refers to the connection, so it must be destroyed first; if still open, it is
  // rolled back.
  impl_->transaction.reset();
  impl_->connection.reset();
}

SqlRows PostgresConnection::Execute(std::string_view sql, const std::vector<SqlValue>& params) {
  try {
    std::unique_ptr<pqxx::work> single;
    pqxx::work* transaction = impl_->transaction.get();
    // No Begin is in force, so the statement gets a transaction that lasts for this call. If the
    // statement throws, it is destroyed uncommitted and its changes are undone.
    if (!transaction) {
      single = std::make_unique<pqxx::work>(*impl_->connection);
      transaction = single.get();
    }
    auto text = AsText(params);
    pqxx::result result = transaction->exec_params(std::string(sql), pqxx::prepare::make_dynamic_params(text));
    // Only the local transaction is committed here; one opened by Begin stays open for the
    // statements that follow. The result keeps its own data, so reading it after the commit is
    // fine.
    if (single) single->commit();
    SqlRows rows;
    rows.reserve(result.size());
    for (const auto& record : result) {
      SqlRow& row = rows.emplace_back();
      row.reserve(record.size());
      for (const auto& field : record) {
        // NULL becomes an empty optional, which keeps it distinct from an empty string.
        if (field.is_null()) row.emplace_back();
        else row.emplace_back(std::string(field.c_str(), field.size()));
      }
    }
    return rows;
  } catch (const pqxx::sql_error& e) {
    throw SqlError(std::string("PostgreSQL: ") + e.what());
  } catch (const pqxx::failure& e) {
    throw SqlError(std::string("PostgreSQL: ") + e.what());
  }
}

void PostgresConnection::Begin() {
  try {
    // Expects no open transaction: pqxx allows one per connection, and the new one is built before
    // the old pointer is released.
    impl_->transaction = std::make_unique<pqxx::work>(*impl_->connection);
  } catch (const pqxx::failure& e) {
    throw SqlError(std::string("PostgreSQL: ") + e.what());
  }
}

void PostgresConnection::Commit() {
  try {
    // Needs a preceding Begin, as the pointer is used without a check.
    impl_->transaction->commit();
    impl_->transaction.reset();
  } catch (const pqxx::failure& e) {
    // Dropped on failure too, so that a later Execute does not run inside a dead transaction.
    impl_->transaction.reset();
    throw SqlError(std::string("PostgreSQL: ") + e.what());
  }
}

void PostgresConnection::Rollback() noexcept {
  try {
    if (impl_->transaction) impl_->transaction->abort();
  } catch (...) {
    // Aborting a broken transaction can fail; the connection resets it anyway.
  }
  impl_->transaction.reset();
}

}  // namespace tiptoe::server
