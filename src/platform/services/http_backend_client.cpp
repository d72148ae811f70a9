/*
 * Carries backend calls to an HTTP server on a worker thread and brings the answers back to the
 * main loop. A call becomes an Exchange in a queued job; the worker runs the jobs in order over
 * its one Connection, decodes each reply there and posts either the success or the error callback
 * to the inbox. The mutex guards only the queue and the stop flag, since the session token stays
 * with the worker and the logged-in flag with the main loop. Player calls need a login whose
 * answer has already been delivered.
 */
#include "platform/services/http_backend_client.h"

#include <httplib.h>

#include <chrono>
#include <optional>

#include "platform/json/internal/json_tree.h"
#include "platform/services/service_dispatch.h"

namespace tiptoe {

namespace {

// Seconds since 1970 by the system clock, the scale on which a session's expiresAt is compared. A
// steady clock would not do, as its zero point is arbitrary.
std::int64_t UnixNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// The answer's JSON, or null when it is not JSON (which every reader below then refuses).
JsonTree ParsedOrNull(std::string_view body) {
  Result<JsonTree> parsed = ParseJsonTree(body);
  return parsed ? std::move(*parsed) : JsonTree();
}

// Reads the same words the login calls below send as "kind", so the two lists must stay in step. A
// word not listed, the empty one included, gives Unknown rather than an error.
LoginProvider ProviderNamed(const std::string& origination) {
  if (origination == "custom") return LoginProvider::CustomId;
  if (origination == "device") return LoginProvider::Device;
  if (origination == "services") return LoginProvider::GameServices;
  return LoginProvider::Unknown;
}

// The account a login answer names; nullopt when its members have other types than the server's.
std::optional<LoginResult> LoginAnswer(const JsonTree& answer) {
  // Both types are checked before either value is read, because get() throws on a mismatch and
  // Login runs this outside any try block. An absent member is accepted: created then counts as
  // false and the player id as empty.
  const auto created = answer.find("created");
  const auto playerId = answer.find("playerId");
  if (created != answer.end() && !created->is_boolean()) return std::nullopt;
  if (playerId != answer.end() && !playerId->is_string()) return std::nullopt;
  return LoginResult{created != answer.end() && created->get<bool>(),
                     playerId != answer.end() ? playerId->get<std::string>() : std::string()};
}

// The server's short error word, or "" when the body is not JSON, is not an object or has no text
// under "error". A gateway's HTML page therefore yields "" and the status alone decides the code.
std::string ErrorNamed(const std::string& body) {
  JsonTree parsed = ParsedOrNull(body);
  if (!parsed.is_object()) return "";
  const auto error = parsed.find("error");
  return error != parsed.end() && error->is_string() ? error->get<std::string>() : "";
}

// Percent-encodes a query value.
std::string QueryValue(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char character : text) {
    // The byte must be unsigned: as a negative char, 0xC3 would be an invalid argument to isalnum
    // and a negative index into kHex. Text is encoded byte by byte, so "é" (C3 A9) becomes
    // "%C3%A9" and a space "%20".
    const auto c = static_cast<unsigned char>(character);
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
  }
  return out;
}

}  // namespace

// The worker's side: the HTTP connection and the session token, touched by the worker only.
class HttpBackendClient::Connection {
 public:
  explicit Connection(const HttpBackendOptions& options) : client_(options.url) {
    // Fractions of a second survive the conversion: 2.5 becomes 2,500,000 microseconds. The same
    // limit is then set separately for connecting, reading and writing.
    auto seconds = std::chrono::duration<double>(options.timeoutSeconds);
    auto timeout = std::chrono::duration_cast<std::chrono::microseconds>(seconds);
    client_.set_connection_timeout(timeout);
    client_.set_read_timeout(timeout);
    client_.set_write_timeout(timeout);
    client_.set_keep_alive(true);
    client_.set_tcp_nodelay(true);
  }

  // Sends one request and waits for its reply; this blocks, so it belongs on the worker. It does
  // not throw for a refusal: the status is handed back for the caller to judge.
  Reply Exchange(const HttpBackendClient::Exchange& exchange) {
    // The renewal comes first so that the header built below already carries the new token.
    if (exchange.withToken) RefreshIfExpiring();
    httplib::Headers headers;
    if (exchange.withToken && !token_.empty()) headers.emplace("Authorization", "Bearer " + token_);
    httplib::Result result = exchange.method == "GET"
                                 ? client_.Get(exchange.path.c_str(), headers)
                                 : client_.Post(exchange.path.c_str(), headers, exchange.body, "application/json");
    // A failure below HTTP, such as a refused connection or a timeout, has no status. Zero stands
    // for it, and BackendErrorForReply tests for that value first.
    if (!result) return {0, ""};
    return {result->status, result->body};
  }

  // A login's answer carries the session for every later call. An answer whose members have
  // other types than the server's is refused (false) and the session stays as it was: reading it
  // regardless would throw on the worker, which ends the game.
  bool TakeSession(const JsonTree& answer) {
    const auto token = answer.find("token");
    const auto expiresAt = answer.find("expiresAt");
    // Both members are checked before either is stored, so a refused answer cannot leave a new
    // token beside an old expiry.
    if (token != answer.end() && !token->is_string()) return false;
    if (expiresAt != answer.end() && !expiresAt->is_number_integer()) return false;
    token_ = token != answer.end() ? token->get<std::string>() : std::string();
    expiresAt_ = expiresAt != answer.end() ? expiresAt->get<std::int64_t>() : 0;
    return true;
  }

 private:
  // Tokens last a day; a long session renews its token before it runs out.
  void RefreshIfExpiring() {
    // Renews once 300 seconds or fewer remain: with expiresAt_ at 1000, a call at 650 goes
    // straight on, while one at 700 renews first. Without a token there is nothing to renew.
    if (token_.empty() || expiresAt_ - UnixNow() > 300) return;
    httplib::Headers headers{{"Authorization", "Bearer " + token_}};
    httplib::Result result = client_.Post("/v1/session/refresh", headers, "", "application/json");
    // A failed renewal is not reported. The old token stays in use for the request that is
    // waiting, and the next call with a token tries to renew again.
    if (!result || result->status != 200) return;
    JsonTree answer = ParsedOrNull(result->body);
    if (answer.is_object()) TakeSession(answer);
  }

  httplib::Client client_;
  std::string token_;
  std::int64_t expiresAt_ = 0;
};

// The order of the tests decides the code. Passing conditions and server faults are told by
// status, then come the error words that mean the same for every call, and only then the kind of
// call. A login refused with 404 and "account_not_found" gives AccountNotFound, while a login
// refused with 400 and no known word gives InvalidLogin. A kind without a line here, such as
// "leaderboard", ends as InvalidRequest.
BackendError BackendErrorForReply(std::string_view kind, const HttpBackendClient::Reply& reply) {
  if (reply.status == 0) return {BackendErrorCode::ServiceUnavailable, "The backend server cannot be reached"};
  const std::string error = ErrorNamed(reply.body);
  const std::string what = "The backend server refused the request (" + std::to_string(reply.status) +
                           (error.empty() ? "" : ", " + error) + ")";
  // These must be tested before the general 500 range, which would otherwise turn 502, 503 and 504
  // into InternalError.
  if (reply.status == 429 || reply.status == 503 || reply.status == 502 || reply.status == 504)
    return {BackendErrorCode::ServiceUnavailable, what};
  if (reply.status >= 500) return {BackendErrorCode::InternalError, what};
  if (reply.status == 401) return {BackendErrorCode::NotLoggedIn, what};
  if (error == "account_not_found") return {BackendErrorCode::AccountNotFound, what};
  if (error == "unknown_title") return {BackendErrorCode::InvalidTitle, what};
  if (kind == "login") return {BackendErrorCode::InvalidLogin, what};
  if (kind == "display-name") return {BackendErrorCode::InvalidDisplayName, what};
  if (kind == "statistics") return {BackendErrorCode::InvalidStatistic, what};
  if (kind == "data") return {BackendErrorCode::InvalidData, what};
  return {BackendErrorCode::InvalidRequest, what};
}

// The inbox is taken here, on the constructing thread, and shared with the jobs. The worker starts
// last because worker_ is the last member declared; moved further up, it could run Work before the
// queue, mutex or connection exist.
HttpBackendClient::HttpBackendClient(HttpBackendOptions options)
    : options_(std::move(options)),
      inbox_(ServiceDispatch::Current().Inbox()),
      connection_(std::make_unique<Connection>(options_)),
      worker_([this] { Work(); }) {}

// A job already taken from the queue runs to its end and still posts its answer. The join must
// finish before the members go, since that job is using connection_.
HttpBackendClient::~HttpBackendClient() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Set under the lock so the worker cannot miss it between testing its condition and going to
    // sleep.
    stopping_ = true;
    jobs_.clear();
  }
  wake_.notify_one();
  worker_.join();
}

void HttpBackendClient::Enqueue(Job job) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

// The worker's loop. The job is taken under the lock but run without it, so the main loop can
// queue more work while a request is on the network.
void HttpBackendClient::Work() {
  for (;;) {
    Job job;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      // The condition is tested again after every wake-up, which covers spurious ones and a
      // notification sent before the worker began to wait.
      wake_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
      // Stopping wins over queued work, so a job still in the queue at this point is not run.
      if (stopping_) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    job(*connection_);
  }
}

// The job holds everything by value and no pointer to the client, because the posted answer may
// run after the client is gone. `decode` runs on the worker, so it must not touch main-loop state.
// It may throw to refuse an answer.
template <class Result>
void HttpBackendClient::Send(Exchange exchange, std::string_view kind, std::function<Result(const std::string&)> decode,
                             ResultCallback<Result> onSuccess, ErrorCallback onError) {
  Enqueue([inbox = inbox_, exchange = std::move(exchange), kind = std::string(kind), decode = std::move(decode),
           onSuccess = std::move(onSuccess), onError = std::move(onError)](Connection& connection) {
    Reply reply = connection.Exchange(exchange);
    if (reply.status < 200 || reply.status >= 300) {
      inbox->Post([onError, error = BackendErrorForReply(kind, reply)] {
        if (onError) onError(error);
      });
      return;
    }
    try {
      // decode runs while the closure is being built, before Post is called. If it throws, no
      // success has been posted and the handler below reports the error instead.
      inbox->Post([onSuccess, result = decode(reply.body)] {
        if (onSuccess) onSuccess(result);
      });
    } catch (const std::exception&) {
      inbox->Post([onError] {
        if (onError) onError({BackendErrorCode::InternalError, "The backend server's answer could not be read"});
      });
    }
  });
}

void HttpBackendClient::Login(std::string body, ResultCallback<LoginResult> onSuccess, ErrorCallback onError) {
  // The session changes hands on the worker (where the token is used) and on the main loop
  // (where IsLoggedIn is asked), each in its own place. The answer may run after this client is
  // gone (replaced while the login was under way), so it holds the flag, not the client.
  Enqueue([loggedIn = std::weak_ptr<bool>(loggedIn_), inbox = inbox_, body = std::move(body),
           onSuccess = std::move(onSuccess), onError = std::move(onError)](Connection& connection) {
    // The last member switches the token off, so an earlier session is neither renewed nor sent
    // along with a new login.
    Reply reply = connection.Exchange({"POST", "/v1/login", body, false});
    JsonTree answer = reply.status == 200 ? ParsedOrNull(reply.body) : JsonTree();
    std::optional<LoginResult> account = answer.is_object() ? LoginAnswer(answer) : std::nullopt;
    // The account is checked first because TakeSession changes the connection. An answer with an
    // unreadable account thus leaves the earlier session in place.
    if (!account || !connection.TakeSession(answer)) {
      BackendError error = reply.status == 200
                               ? BackendError{BackendErrorCode::InternalError, "The backend server's answer could not be read"}
                               : BackendErrorForReply("login", reply);
      inbox->Post([onError, error] {
        if (onError) onError(error);
      });
      return;
    }
    inbox->Post([loggedIn, onSuccess, result = *account] {
      // The flag is set before the callback, which can then make player calls straight away. If
      // the client is gone the flag is skipped, but the callback still runs.
      if (std::shared_ptr<bool> flag = loggedIn.lock()) *flag = true;
      if (onSuccess) onSuccess(result);
    });
  });
}

void HttpBackendClient::LoginWithCustomId(const LoginWithCustomIdRequest& request, ResultCallback<LoginResult> onSuccess,
                                          ErrorCallback onError) {
  Login(WriteJsonTree({{"title", request.TitleId},
                       {"kind", "custom"},
                       {"id", request.CustomId},
                       {"create", request.CreateAccount}}),
        std::move(onSuccess), std::move(onError));
}

void HttpBackendClient::LoginWithDevice(const LoginWithDeviceRequest& request, ResultCallback<LoginResult> onSuccess,
                                        ErrorCallback onError) {
  Login(WriteJsonTree({{"title", request.TitleId},
                       {"kind", "device"},
                       {"id", request.DeviceId},
                       {"device", request.DeviceName},
                       {"os", request.OS},
                       {"create", request.CreateAccount}}),
        std::move(onSuccess), std::move(onError));
}

void HttpBackendClient::LoginWithGameServices(const LoginWithGameServicesRequest& request,
                                              ResultCallback<LoginResult> onSuccess, ErrorCallback onError) {
  Login(WriteJsonTree({{"title", request.TitleId},
                       {"kind", "services"},
                       {"id", request.PlayerId},
                       {"create", request.CreateAccount}}),
        std::move(onSuccess), std::move(onError));
}

void HttpBackendClient::UpdateDisplayName(const UpdateDisplayNameRequest& request,
                                          ResultCallback<UpdateDisplayNameResult> onSuccess, ErrorCallback onError) {
  RequireLogin(*this);
  Send<UpdateDisplayNameResult>(
      {"POST", "/v1/player/display-name", WriteJsonTree({{"displayName", request.DisplayName}})}, "display-name",
      [](const std::string& body) {
        // The name reported is the one in the server's answer, not the one requested. A missing or
        // non-text member throws, which Send turns into InternalError.
        return UpdateDisplayNameResult{ParsedOrNull(body).at("displayName").get<std::string>()};
      },
      std::move(onSuccess), std::move(onError));
}

void HttpBackendClient::UpdateStatistics(const UpdateStatisticsRequest& request, ResultCallback<EmptyResult> onSuccess,
                                         ErrorCallback onError) {
  RequireLogin(*this);
  // Made an array from the start, so that an empty request is sent as [] and not as null.
  JsonTree list = JsonTree::array();
  for (const StatisticUpdate& update : request.Statistics)
    list.push_back({{"name", update.StatisticName}, {"value", update.Value}, {"version", update.Version}});
  Send<EmptyResult>({"POST", "/v1/player/statistics", WriteJsonTree({{"statistics", list}})}, "statistics",
                    [](const std::string&) { return EmptyResult{}; }, std::move(onSuccess), std::move(onError));
}

void HttpBackendClient::GetLeaderboard(const GetLeaderboardRequest& request,
                                       ResultCallback<GetLeaderboardResult> onSuccess, ErrorCallback onError) {
  RequireLogin(*this);
  // Only the name needs encoding, as the other two are numbers. "high score" from 0 with 10 rows
  // gives "/v1/leaderboard?statistic=high%20score&start=0&count=10".
  std::string path = "/v1/leaderboard?statistic=" + QueryValue(request.StatisticName) +
                     "&start=" + std::to_string(request.StartPosition) +
                     "&count=" + std::to_string(request.MaxResultsCount);
  Send<GetLeaderboardResult>(
      {"GET", path, ""}, "leaderboard",
      [request](const std::string& body) {
        // The entries are copied out because the parsed tree is a temporary that ends with this
        // statement.
        JsonTree entries = ParsedOrNull(body).at("entries");
        GetLeaderboardResult result;
        // No rows from the top means the statistic has no values yet.
        if (entries.empty() && request.StartPosition == 0) return result;
        // From here the list is present even without rows: an empty page that starts past position
        // 0 is an empty list, not a missing one.
        result.Leaderboard.emplace();
        for (const JsonTree& row : entries) {
          // Members absent from a row take the defaults given here. A hidden name becomes "" and a
          // hidden origin Unknown.
          result.Leaderboard->push_back(
              {request.ShowDisplayName ? row.value("displayName", "") : "", row.value("playerId", ""),
               row.value("position", 0), row.value("value", 0),
               request.ShowOrigination ? ProviderNamed(row.value("origination", "")) : LoginProvider::Unknown});
        }
        return result;
      },
      std::move(onSuccess), std::move(onError));
}

void HttpBackendClient::UpdateUserData(const UpdateUserDataRequest& request, ResultCallback<EmptyResult> onSuccess,
                                       ErrorCallback onError) {
  RequireLogin(*this);
  // Starts as an object so that a request without entries is sent as {} and not as null.
  JsonTree data = JsonTree::object();
  for (const auto& [key, value] : request.Data) data[key] = value;
  Send<EmptyResult>({"POST", "/v1/player/data", WriteJsonTree({{"data", data}})}, "data",
                    [](const std::string&) { return EmptyResult{}; }, std::move(onSuccess), std::move(onError));
}

void HttpBackendClient::GetUserData(const GetUserDataRequest& request, ResultCallback<GetUserDataResult> onSuccess,
                                    ErrorCallback onError) {
  RequireLogin(*this);
  std::string path = "/v1/player/data";
  // Without an account id the query is left out, and the token alone tells the server whose data
  // is meant.
  if (!request.AccountId.empty()) path += "?playerId=" + QueryValue(request.AccountId);
  Send<GetUserDataResult>(
      {"GET", path, ""}, "data",
      [request](const std::string& body) {
        JsonTree data = ParsedOrNull(body).at("data");
        GetUserDataResult result;
        result.Request = request;
        if (data.empty()) return result;
        result.Data.emplace();
        for (auto it = data.begin(); it != data.end(); ++it) {
          // The key filter is applied here, to the full set the server sent; an empty key list
          // keeps everything.
          bool wanted = request.Keys.empty() ||
                        std::find(request.Keys.begin(), request.Keys.end(), it.key()) != request.Keys.end();
          if (wanted) (*result.Data)[it.key()] = UserDataRecord{it->get<std::string>()};
        }
        return result;
      },
      std::move(onSuccess), std::move(onError));
}

}  // namespace tiptoe
