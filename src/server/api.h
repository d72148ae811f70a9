#pragma once
// The backend's HTTP/JSON API, apart from the HTTP library: a request in, an answer out. The
// listener hands every request here, and so do the tests and the request fuzzer.
//
//   POST /v1/login                 {title, kind: custom|device|services, id, create, device?, os?}
//                                  → {playerId, created, token, expiresAt}
//   POST /v1/session/refresh       → {token, expiresAt}
//   POST /v1/player/display-name   {displayName} → {displayName}   (trimmed, 1–25 characters)
//   POST /v1/player/statistics     {statistics: [{name, value, version?}]} → {updated}
//   GET  /v1/leaderboard?statistic=S&start=0&count=100 → {entries: [{position, playerId,
//                                  displayName, value, origination}]}
//   GET  /v1/leaderboard/around?statistic=S&count=10   → {entries: […]} (rows around the caller)
//   GET  /v1/player/data[?playerId=own id]              → {data: {key: value}}
//   POST /v1/player/data           {data: {key: text or null}} → {updated}
//   GET  /v1/health                → {status, store}
// Every call but login and health carries "Authorization: Bearer <token>". A refused request
// answers 4xx with {code, error, message}; only a failing database answers 503.

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "server/game_store.h"
#include "server/rate_limiter.h"
#include "server/session_tokens.h"

namespace tiptoe::server {

struct ApiRequest {
  std::string method;  // "GET", "POST", …
  std::string path;
  std::multimap<std::string, std::string> query;
  std::string authorization;  // the Authorization header, as sent
  std::string body;
  std::string client;  // the peer's address, for rate limits
};

struct ApiResponse {
  int status = 200;
  std::string body;  // JSON
  std::vector<std::pair<std::string, std::string>> headers;
};

struct ApiLimits {
  std::size_t maxBodyBytes = 256 * 1024 + 16 * 1024;  // a 256 KiB value and its envelope
  std::size_t maxValueBytes = 256 * 1024;
  std::size_t maxKeyBytes = 128;
  std::size_t maxEntriesPerWrite = 32;
};

class Api {
 public:
  // titles: the titles whose players this server serves. clock: unix seconds (tests move it).
  Api(GameStore& store, const SessionTokens& tokens, RateLimiter& limiter, std::set<std::string> titles,
      std::string storeName, std::function<double()> clock = {}, ApiLimits limits = {});

  // Never throws: every failure becomes an answer.
  ApiResponse Handle(const ApiRequest& request);

 private:
  ApiResponse Route(const ApiRequest& request);
  Session Authorise(const ApiRequest& request) const;
  ApiResponse Login(const ApiRequest& request);
  ApiResponse Refresh(const ApiRequest& request);
  ApiResponse DisplayName(const ApiRequest& request);
  ApiResponse Statistics(const ApiRequest& request);
  ApiResponse Leaderboard(const ApiRequest& request, bool around);
  ApiResponse ReadData(const ApiRequest& request);
  ApiResponse WriteData(const ApiRequest& request);
  std::int64_t Now() const;

  GameStore& store_;
  const SessionTokens& tokens_;
  RateLimiter& limiter_;
  std::set<std::string> titles_;
  std::string storeName_;
  std::function<double()> clock_;
  ApiLimits limits_;
};

// An answer with {code, error, message}.
ApiResponse ErrorResponse(int status, std::string_view error, std::string_view message);

}  // namespace tiptoe::server
