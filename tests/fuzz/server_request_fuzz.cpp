// Fuzzes tiptoe-server's request handling through the same Api::Handle the listener calls: any
// method, path, query, token and body must answer a JSON object, and never a 5xx.
//
// Input: the request line, header lines, an empty line, then the body:
//   POST /v1/player/data?playerId=x
//   Authorization: Bearer $TOKEN
//
//   {"data":{"GameData":"{}"}}
// "$TOKEN" stands for a real session token of a logged-in player, so calls past the token check
// are reached too. The store is SQLite in memory.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "server/api.h"
#include "server/sqlite_connection.h"

namespace {

using namespace tiptoe::server;

struct Harness {
  ConnectionPool pool{[] { return std::make_unique<SqliteConnection>(":memory:", false); }, 1};
  GameStore store{pool};
  SessionTokens tokens{std::string(48, 'f'), 3600};
  RateLimiter limiter{0, 1};
  Api api{store, tokens, limiter, {"tiptoe"}, "sqlite", [] { return 1.8e9; }};
  std::string token;
  long runs = 0;

  Harness() {
    store.Migrate();
    LogIn();
  }

  // Logins create accounts; the store starts empty again now and then so memory stays bounded.
  void Renew() {
    if (++runs % 20000 != 0) return;
    {
      auto db = pool.Acquire();  // the pool's one connection: given back before the login below
      for (const char* table : {"accounts", "logins", "statistics", "player_data"})
        db->Execute(std::string("DELETE FROM ") + table, {});
    }
    LogIn();
  }

  void LogIn() {
    ApiResponse login = api.Handle({"POST", "/v1/login", {}, "", R"({"title":"tiptoe","kind":"device","id":"fuzz-device-1","create":true})", "fuzz"});
    token = nlohmann::json::parse(login.body)["token"].get<std::string>();
  }
};

std::string Line(std::string_view& data) {
  std::size_t end = data.find('\n');
  std::string line(data.substr(0, end));
  data = end == std::string_view::npos ? std::string_view() : data.substr(end + 1);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

ApiRequest Parse(std::string_view data, const std::string& token) {
  ApiRequest request;
  std::string first = Line(data);
  std::size_t space = first.find(' ');
  request.method = first.substr(0, space);
  std::string target = space == std::string::npos ? "" : first.substr(space + 1);
  std::size_t question = target.find('?');
  request.path = target.substr(0, question);
  if (question != std::string::npos) {
    std::string_view query = std::string_view(target).substr(question + 1);
    while (!query.empty()) {
      std::size_t amp = query.find('&');
      std::string_view pair = query.substr(0, amp);
      std::size_t equals = pair.find('=');
      request.query.emplace(std::string(pair.substr(0, equals)),
                            equals == std::string_view::npos ? "" : std::string(pair.substr(equals + 1)));
      query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
    }
  }
  for (std::string header = Line(data); !header.empty(); header = Line(data)) {
    constexpr std::string_view kAuthorization = "Authorization: ";
    if (header.rfind(kAuthorization, 0) != 0) continue;
    request.authorization = header.substr(kAuthorization.size());
    if (auto at = request.authorization.find("$TOKEN"); at != std::string::npos) request.authorization.replace(at, 6, token);
  }
  request.body = std::string(data);
  request.client = "fuzz";
  return request;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  static Harness harness;
  harness.Renew();
  ApiResponse answer = harness.api.Handle(Parse({reinterpret_cast<const char*>(bytes), size}, harness.token));
  if (answer.status >= 500 || answer.status < 200) std::abort();
  nlohmann::json body = nlohmann::json::parse(answer.body, nullptr, false);
  if (!body.is_object()) std::abort();
  if (answer.status >= 400 && !(body.contains("code") && body.contains("error") && body.contains("message"))) std::abort();
  return 0;
}
