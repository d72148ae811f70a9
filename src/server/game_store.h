#pragma once
// What the backend keeps: accounts within a title and the logins that reach them, display names,
// statistics and their leaderboards, and each player's key-value data. Written once over
// SqlConnection, so SQLite and PostgreSQL hold the same tables and answer the same way.
//
// Every operation takes a connection from the pool and runs in one transaction; an acknowledged
// write is committed. Throws SqlError when the database fails.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "server/connection_pool.h"

namespace tiptoe::server {

enum class LoginKind { Custom, Device, Services };
std::string_view LoginKindName(LoginKind kind);  // "custom", "device", "services"

struct LoginResult {
  std::string playerId;
  bool created = false;
};

struct StatisticUpdate {
  std::string name;
  std::int32_t value = 0;
  std::int32_t version = 0;
};

struct LeaderboardEntry {
  std::int64_t position = 0;  // from 0, highest value first
  std::string playerId;
  std::string displayName;  // empty when the player never set one
  std::int32_t value = 0;
  std::string origination;  // the login kind that created the account
};

class GameStore {
 public:
  explicit GameStore(ConnectionPool& pool) : pool_(pool) {}

  // Creates the tables, or brings an older schema up to date. Safe to run from several servers.
  void Migrate();

  // The account reached by that login; created (with a new player id) when absent and create is
  // set. Empty when absent and not to be created.
  std::optional<LoginResult> Login(const std::string& title, LoginKind kind, const std::string& externalId,
                                   bool create);
  bool PlayerExists(const std::string& playerId);

  void SetDisplayName(const std::string& playerId, const std::string& name);

  // Last write wins: each statistic takes the value and version it was sent.
  void UpdateStatistics(const std::string& title, const std::string& playerId,
                        const std::vector<StatisticUpdate>& updates);
  std::vector<LeaderboardEntry> Leaderboard(const std::string& title, const std::string& statistic,
                                            std::int64_t start, int count);
  // Up to count rows centred on the player (empty when the player has no value for it).
  std::vector<LeaderboardEntry> LeaderboardAround(const std::string& title, const std::string& statistic,
                                                  const std::string& playerId, int count);

  std::map<std::string, std::string> GetData(const std::string& playerId);
  // A value of nullopt removes the key.
  void SetData(const std::string& playerId, const std::map<std::string, std::optional<std::string>>& entries);

 private:
  std::vector<LeaderboardEntry> Rows(const SqlRows& rows, std::int64_t firstPosition);

  ConnectionPool& pool_;
};

// A fresh random player id: 16 hexadecimal digits.
std::string NewPlayerId();

}  // namespace tiptoe::server
