#pragma once
// tiptoe-server's options, from its command line (and the token secret from a file or the
// environment, never from the command line, where other users of the machine could read it).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

namespace tiptoe::server {

struct ServerConfig {
  std::string host = "127.0.0.1";
  int port = 8470;
  std::filesystem::path dataDir = "tiptoe-server-data";
  std::string database;  // empty: SQLite in dataDir; "postgresql://…": PostgreSQL
  std::set<std::string> titles;
  int threads = 8;
  std::int64_t tokenLifetimeSeconds = 24 * 3600;
  std::filesystem::path tokenSecretFile;  // empty: TIPTOE_SERVER_TOKEN_SECRET, else one kept in dataDir
  double ratePerSecond = 50;
  double rateBurst = 100;
  bool fullSync = false;
  int ioTimeoutSeconds = 5;
};

// Parses argv; on --help or an error prints what it has to say and sets exitCode.
std::optional<ServerConfig> ParseServerArguments(int argc, char** argv, int* exitCode);

// The secret that signs session tokens. Several servers that share a database must share it.
std::string LoadTokenSecret(const ServerConfig& config);

// The database address with any password replaced by "***", for the start-up line.
std::string RedactedDatabase(const std::string& database);

}  // namespace tiptoe::server
