/*
 * Turns one request into one response in fixed stages. Handle asks the rate limiter, checks the
 * body size and calls Route, which picks a handler by path and method. Handlers for player calls
 * run Authorise first and take the player and title from the token's session, then check their
 * input before they touch the store. They refuse by throwing ApiError, which Handle turns into a
 * status and a JSON body, so a new handler needs no error plumbing of its own.
 */
#include "server/api.h"

#include <chrono>
#include <cmath>

#include "server/request_checks.h"

namespace tiptoe::server {

namespace {

using nlohmann::json;

ApiResponse JsonResponse(const json& body, int status = 200) {
  // The replace handler swaps invalid UTF-8 for the replacement character; with the library's
  // default, dump would throw on such text. The -1 asks for compact output on one line.
  return {status, body.dump(-1, ' ', false, json::error_handler_t::replace), {}};
}

// Returns a pointer into the request, so it is good only as long as the request lives; null means
// the name was absent, which differs from present but empty.
const std::string* QueryValue(const ApiRequest& request, const char* name) {
  auto it = request.query.find(name);
  return it == request.query.end() ? nullptr : &it->second;
}

std::optional<LoginKind> KindNamed(const std::string& name) {
  if (name == "custom") return LoginKind::Custom;
  if (name == "device") return LoginKind::Device;
  if (name == "services") return LoginKind::Services;
  return std::nullopt;
}

// The id lengths a login accepts, by kind: custom ids 6–128 bytes, device ids 10–128.
std::size_t MinimumIdBytes(LoginKind kind) {
  switch (kind) {
    case LoginKind::Custom: return 6;
    case LoginKind::Device: return 10;
    case LoginKind::Services: return 1;
  }
  return 1;
}

json EntriesJson(const std::vector<LeaderboardEntry>& entries) {
  json rows = json::array();
  for (const LeaderboardEntry& entry : entries) {
    rows.push_back({{"position", entry.position},
                    {"playerId", entry.playerId},
                    {"displayName", entry.displayName},
                    {"value", entry.value},
                    {"origination", entry.origination}});
  }
  return json{{"entries", std::move(rows)}};
}

}  // namespace

ApiResponse ErrorResponse(int status, std::string_view error, std::string_view message) {
  return JsonResponse(json{{"code", status}, {"error", error}, {"message", message}}, status);
}

// The store, tokens and limiter are held by reference and must outlive this object. An empty clock
// is replaced by the system clock, so clock_ can be called without a check.
Api::Api(GameStore& store, const SessionTokens& tokens, RateLimiter& limiter, std::set<std::string> titles,
         std::string storeName, std::function<double()> clock, ApiLimits limits)
    : store_(store),
      tokens_(tokens),
      limiter_(limiter),
      titles_(std::move(titles)),
      storeName_(std::move(storeName)),
      clock_(std::move(clock)),
      limits_(limits) {
  if (!clock_) {
    clock_ = [] {
      return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    };
  }
}

// Rounds down to whole seconds for token times; the rate limiter gets the clock's fractional value
// instead.
std::int64_t Api::Now() const { return static_cast<std::int64_t>(std::floor(clock_())); }

ApiResponse Api::Handle(const ApiRequest& request) {
  try {
    // Admission comes before the size check and routing, so oversized, unknown and health requests
    // pass through the limiter too. A positive result is the number of seconds sent as
    // Retry-After.
    if (int wait = limiter_.Admit(request.client, clock_()); wait > 0) {
      ApiResponse response = ErrorResponse(429, "rate_limited", "too many requests; try again later");
      response.headers.emplace_back("Retry-After", std::to_string(wait));
      return response;
    }
    // A body exactly at the limit passes: by default 278528 bytes is accepted and 278529 is
    // refused.
    if (request.body.size() > limits_.maxBodyBytes) {
      return ErrorResponse(413, "payload_too_large",
                           "the body is larger than " + std::to_string(limits_.maxBodyBytes) + " bytes");
    }
    return Route(request);
  } catch (const ApiError& e) {
    // Handlers are tried in order, so the specific types must stay above std::exception, which
    // would turn whatever derives from it into a plain 500.
    return ErrorResponse(e.Status(), e.Error(), e.what());
  } catch (const SqlError&) {
    // The database's own words stay in the server's log; the client learns only that it failed.
    return ErrorResponse(503, "storage_unavailable", "the store is not available; try again later");
  } catch (const std::exception&) {
    return ErrorResponse(500, "internal", "the server could not answer this request");
  }
}

ApiResponse Api::Route(const ApiRequest& request) {
  struct RouteEntry {
    const char* method;
    const char* path;
    ApiResponse (Api::*handler)(const ApiRequest&);
  };
  static const RouteEntry kRoutes[] = {
      {"POST", "/v1/login", &Api::Login},
      {"POST", "/v1/session/refresh", &Api::Refresh},
      {"POST", "/v1/player/display-name", &Api::DisplayName},
      {"POST", "/v1/player/statistics", &Api::Statistics},
      {"GET", "/v1/player/data", &Api::ReadData},
      {"POST", "/v1/player/data", &Api::WriteData},
  };
  // Answered without a token and without a query: the store's name comes from the constructor, so
  // "ok" says the server is answering, not that the database is.
  if (request.path == "/v1/health") {
    if (request.method != "GET") return ErrorResponse(405, "method_not_allowed", "use GET");
    return JsonResponse({{"status", "ok"}, {"store", storeName_}});
  }
  // Both paths share one handler that takes an extra flag, so they do not fit the table's handler
  // signature.
  if (request.path == "/v1/leaderboard" || request.path == "/v1/leaderboard/around") {
    if (request.method != "GET") return ErrorResponse(405, "method_not_allowed", "use GET");
    return Leaderboard(request, request.path == "/v1/leaderboard/around");
  }
  // Tells a wrong method from an unknown path. The search goes on after a method mismatch because
  // a path can have several rows: POST on /v1/player/data passes the GET row and matches the next,
  // while PUT matches neither and gets 405.
  bool pathKnown = false;
  for (const RouteEntry& route : kRoutes) {
    if (request.path != route.path) continue;
    pathKnown = true;
    if (request.method == route.method) return (this->*route.handler)(request);
  }
  // Echoes at most 16 characters of the method, since the client chooses its length.
  if (pathKnown) return ErrorResponse(405, "method_not_allowed", "this path does not take " + request.method.substr(0, 16));
  return ErrorResponse(404, "not_found", "no such operation");
}

// Returns the session behind the bearer token or throws a 401. Expiry has its own error code, so a
// client can tell that a new login is needed; other verification failures share invalid_token.
Session Api::Authorise(const ApiRequest& request) const {
  constexpr std::string_view kBearer = "Bearer ";
  if (request.authorization.empty()) throw ApiError(401, "missing_token", "this call needs a session token");
  // The match is case-sensitive and includes the space. A header shorter than the 7-character
  // prefix also compares unequal, so the substr below cannot start past the end.
  if (request.authorization.compare(0, kBearer.size(), kBearer) != 0)
    throw ApiError(401, "invalid_token", "the Authorization header must be 'Bearer <token>'");
  TokenProblem problem = TokenProblem::None;
  std::optional<Session> session =
      tokens_.Verify(std::string_view(request.authorization).substr(kBearer.size()), Now(), &problem);
  if (!session && problem == TokenProblem::Expired)
    throw ApiError(401, "token_expired", "the session token has expired; log in again");
  // A verified token is still refused when its title is not among those this server serves.
  if (!session || !titles_.contains(session->title))
    throw ApiError(401, "invalid_token", "the session token is not valid");
  return *session;
}

// Needs no session, since it hands out the first token. Without create, an unknown login is a 404
// and no account is made.
ApiResponse Api::Login(const ApiRequest& request) {
  json body = ParseObject(request.body);
  std::string title = TextMember(body, "title", 1, 64);
  if (!titles_.contains(title)) throw ApiError(404, "unknown_title", "this server does not serve that title");
  std::optional<LoginKind> kind = KindNamed(TextMember(body, "kind", 1, 16));
  if (!kind) throw ApiError(400, "invalid_kind", "'kind' must be custom, device or services");
  // The kind has to be known first because it sets the lower bound: an 8-byte id is long enough
  // for custom but too short for device.
  std::string id = TextMember(body, "id", MinimumIdBytes(*kind), 128);
  bool create = BoolMember(body, "create", false);
  // The device's name and system are accepted for the record of the call but not kept.
  TextMember(body, "device", 0, 256, false);
  TextMember(body, "os", 0, 256, false);
  std::optional<LoginResult> account = store_.Login(title, *kind, id, create);
  if (!account) throw ApiError(404, "account_not_found", "no account has that login; log in with create");
  // One reading of the clock feeds both the token and expiresAt, so the two cannot disagree across
  // a second's boundary.
  std::int64_t now = Now();
  return JsonResponse({{"playerId", account->playerId},
                       {"created", account->created},
                       {"token", tokens_.Issue(title, account->playerId, now)},
                       {"expiresAt", now + tokens_.Lifetime()}});
}

// Extends a session that is still valid: an expired token already fails in Authorise, so the
// client must then log in again.
ApiResponse Api::Refresh(const ApiRequest& request) {
  Session session = Authorise(request);
  std::int64_t now = Now();
  return JsonResponse(
      {{"token", tokens_.Issue(session.title, session.playerId, now)}, {"expiresAt", now + tokens_.Lifetime()}});
}

// Answers with the checked name as stored, which can differ from the text that was sent.
ApiResponse Api::DisplayName(const ApiRequest& request) {
  Session session = Authorise(request);
  json body = ParseObject(request.body);
  std::string name = CheckedDisplayName(TextMember(body, "displayName", 0, 256));
  store_.SetDisplayName(session.playerId, name);
  return JsonResponse({{"displayName", name}});
}

// Builds the whole update list before the single store call, so one bad entry refuses the request
// and nothing is written.
ApiResponse Api::Statistics(const ApiRequest& request) {
  Session session = Authorise(request);
  json body = ParseObject(request.body);
  auto list = body.find("statistics");
  if (list == body.end() || !list->is_array()) throw ApiError(400, "wrong_type", "'statistics' must be a list");
  if (list->empty() || list->size() > limits_.maxEntriesPerWrite) {
    throw ApiError(400, "out_of_range",
                   "'statistics' must hold 1 to " + std::to_string(limits_.maxEntriesPerWrite) + " entries");
  }
  std::vector<StatisticUpdate> updates;
  for (const json& entry : *list) {
    if (!entry.is_object()) throw ApiError(400, "wrong_type", "each statistic must be an object");
    StatisticUpdate update{TextMember(entry, "name", 1, 64), Int32Member(entry, "value", 0, true),
                           Int32Member(entry, "version", 0, false)};
    CheckStatisticName(update.name);
    updates.push_back(std::move(update));
  }
  store_.UpdateStatistics(session.title, session.playerId, updates);
  // Counts entries, not distinct names: the same name sent twice gives 2, and the later value is
  // the one that stays.
  return JsonResponse({{"updated", updates.size()}});
}

ApiResponse Api::Leaderboard(const ApiRequest& request, bool around) {
  Session session = Authorise(request);
  const std::string* statistic = QueryValue(request, "statistic");
  if (!statistic) throw ApiError(400, "missing_field", "'statistic' is required");
  CheckStatisticName(*statistic);
  // The default depends on the view: 10 rows around the player, 100 for a page. The upper bound of
  // 100 keeps the cast to int lossless.
  int count = static_cast<int>(QueryNumber(QueryValue(request, "count"), "count", 1, 100, around ? 10 : 100));
  if (around) return JsonResponse(EntriesJson(store_.LeaderboardAround(session.title, *statistic, session.playerId, count)));
  std::int64_t start = QueryNumber(QueryValue(request, "start"), "start", 0, 1'000'000'000, 0);
  return JsonResponse(EntriesJson(store_.Leaderboard(session.title, *statistic, start, count)));
}

ApiResponse Api::ReadData(const ApiRequest& request) {
  Session session = Authorise(request);
  // A player reads only their own data; naming another player is refused, not ignored.
  if (const std::string* other = QueryValue(request, "playerId"); other && *other != session.playerId)
    throw ApiError(403, "forbidden", "a player reads only their own data");
  // Starts as an object so that a player without data gets {} rather than null.
  json data = json::object();
  for (auto& [key, value] : store_.GetData(session.playerId)) data[key] = value;
  return JsonResponse({{"data", std::move(data)}});
}

// Stores or deletes up to maxEntriesPerWrite keys in one call. Every entry is checked before the
// store is touched, so a bad one leaves the player's data as it was.
ApiResponse Api::WriteData(const ApiRequest& request) {
  Session session = Authorise(request);
  json body = ParseObject(request.body);
  auto data = body.find("data");
  if (data == body.end() || !data->is_object()) throw ApiError(400, "wrong_type", "'data' must be an object");
  if (data->empty() || data->size() > limits_.maxEntriesPerWrite) {
    throw ApiError(400, "out_of_range",
                   "'data' must hold 1 to " + std::to_string(limits_.maxEntriesPerWrite) + " entries");
  }
  std::map<std::string, std::optional<std::string>> entries;
  for (auto it = data->begin(); it != data->end(); ++it) {
    // Key and value limits count bytes, not characters: an "é" in UTF-8 uses two.
    if (it.key().empty() || it.key().size() > limits_.maxKeyBytes)
      throw ApiError(400, "out_of_range", "a key must be 1 to " + std::to_string(limits_.maxKeyBytes) + " bytes");
    // An empty optional marks the key for deletion in SetData; an empty string is an ordinary
    // value and is stored.
    if (it->is_null()) {
      entries.emplace(it.key(), std::nullopt);
      continue;
    }
    if (!it->is_string()) throw ApiError(400, "wrong_type", "a value must be a string or null");
    if (it->get_ref<const std::string&>().size() > limits_.maxValueBytes)
      throw ApiError(413, "payload_too_large", "a value must be at most " + std::to_string(limits_.maxValueBytes) + " bytes");
    entries.emplace(it.key(), it->get<std::string>());
  }
  store_.SetData(session.playerId, entries);
  // Deletions count as well, even for a key the player did not have.
  return JsonResponse({{"updated", entries.size()}});
}

}  // namespace tiptoe::server
