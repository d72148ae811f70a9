#pragma once
// Opens the store a configuration names: SQLite in the data directory, or PostgreSQL.

#include <memory>
#include <string>

#include "server/connection_pool.h"
#include "server/server_config.h"

namespace tiptoe::server {

struct OpenedStore {
  std::unique_ptr<ConnectionPool> pool;
  std::string name;         // "sqlite" or "postgresql"
  std::string description;  // where it is, without secrets
};

// Throws SqlError when the database cannot be reached or the data directory made.
OpenedStore OpenStore(const ServerConfig& config);

}  // namespace tiptoe::server
