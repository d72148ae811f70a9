/*
 * Chooses the database from the configured address and builds a pool around a function that opens
 * connections of that kind. The function owns copies of the address or file settings, so it does
 * not depend on the configuration living on. One connection is acquired before the store is
 * returned, which brings opening errors out at startup.
 */
#include "server/store_opening.h"

#include <filesystem>

#include "server/postgres_connection.h"
#include "server/sqlite_connection.h"

namespace tiptoe::server {

OpenedStore OpenStore(const ServerConfig& config) {
  const auto limit = static_cast<std::size_t>(config.threads);
  OpenedStore opened;
  // rfind with position 0 can match only at the start, so this tests for a prefix.
  if (config.database.rfind("postgresql://", 0) == 0 || config.database.rfind("postgres://", 0) == 0) {
    std::string url = config.database;
    opened.pool = std::make_unique<ConnectionPool>([url] { return std::make_unique<PostgresConnection>(url); }, limit);
    opened.name = "postgresql";
    opened.description = "PostgreSQL at " + RedactedDatabase(url);
  } else if (config.database.empty() || config.database == "sqlite") {
    std::error_code error;
    std::filesystem::create_directories(config.dataDir, error);
    // A directory that already exists is no error.
    if (error) throw SqlError("cannot create the data directory " + config.dataDir.string() + ": " + error.message());
    std::filesystem::path file = config.dataDir / "tiptoe-server.sqlite3";
    bool fullSync = config.fullSync;
    opened.pool =
        std::make_unique<ConnectionPool>([file, fullSync] { return std::make_unique<SqliteConnection>(file, fullSync); }, limit);
    opened.name = "sqlite";
    opened.description = "SQLite at " + file.string();
  } else {
    throw SqlError("--database must be empty, 'sqlite' or a postgresql:// address");
  }
  // Open one connection now, so a wrong address stops the start instead of the first request.
  opened.pool->Acquire();
  return opened;
}

}  // namespace tiptoe::server
