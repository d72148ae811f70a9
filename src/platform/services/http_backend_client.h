#pragma once
// The game backend over HTTP: tiptoe-server's JSON API (see src/server/api.h) behind the same
// BackendClient contract as the local backend, so the backend manager cannot tell them apart.
//
// Requests run one after another on a worker thread of this client; their answers are posted to
// the engine's service inbox and so run on the main loop, at the earliest in the next frame. A
// frame never waits for the network: a server that is down or slow fails the request with
// ServiceUnavailable after the timeout, and the game plays on with its local progress.

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/services/backend_client.h"

namespace tiptoe {

class ServiceInbox;

struct HttpBackendOptions {
  std::string url = "http://127.0.0.1:8470";  // http://host[:port]
  double timeoutSeconds = 5;                  // per request, connecting and reading alike
};

class HttpBackendClient : public BackendClient {
 public:
  explicit HttpBackendClient(HttpBackendOptions options);
  // Waits for the request under way (at most the timeout); queued ones are dropped unanswered.
  ~HttpBackendClient() override;

  void LoginWithCustomId(const LoginWithCustomIdRequest& request, ResultCallback<LoginResult> onSuccess,
                         ErrorCallback onError) override;
  void LoginWithDevice(const LoginWithDeviceRequest& request, ResultCallback<LoginResult> onSuccess,
                       ErrorCallback onError) override;
  void LoginWithGameServices(const LoginWithGameServicesRequest& request, ResultCallback<LoginResult> onSuccess,
                             ErrorCallback onError) override;
  void UpdateDisplayName(const UpdateDisplayNameRequest& request, ResultCallback<UpdateDisplayNameResult> onSuccess,
                         ErrorCallback onError) override;
  void UpdateStatistics(const UpdateStatisticsRequest& request, ResultCallback<EmptyResult> onSuccess,
                        ErrorCallback onError) override;
  void GetLeaderboard(const GetLeaderboardRequest& request, ResultCallback<GetLeaderboardResult> onSuccess,
                      ErrorCallback onError) override;
  void UpdateUserData(const UpdateUserDataRequest& request, ResultCallback<EmptyResult> onSuccess,
                      ErrorCallback onError) override;
  void GetUserData(const GetUserDataRequest& request, ResultCallback<GetUserDataResult> onSuccess,
                   ErrorCallback onError) override;
  bool IsLoggedIn() const override { return *loggedIn_; }

  // One HTTP exchange as the worker sees it; public for the tests of the answer decoding.
  struct Exchange {
    std::string method;  // "GET" or "POST"
    std::string path;    // with its query
    std::string body;    // JSON, for POST
    bool withToken = true;
  };
  struct Reply {
    int status = 0;  // 0: no answer (cannot connect, timed out)
    std::string body;
  };

 private:
  class Connection;
  using Job = std::function<void(Connection&)>;

  // Queues an exchange; `decode` turns a 2xx body into the answer to post, `kind` names the call
  // so a refusal maps onto the right error code.
  template <class Result>
  void Send(Exchange exchange, std::string_view kind, std::function<Result(const std::string&)> decode,
            ResultCallback<Result> onSuccess, ErrorCallback onError);
  void Login(std::string body, ResultCallback<LoginResult> onSuccess, ErrorCallback onError);
  void Enqueue(Job job);
  void Work();

  HttpBackendOptions options_;
  std::shared_ptr<ServiceInbox> inbox_;
  // Main loop only: set when a login's answer is delivered.
  std::shared_ptr<bool> loggedIn_ = std::make_shared<bool>(false);

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  bool stopping_ = false;
  std::unique_ptr<Connection> connection_;  // the worker's
  std::thread worker_;
};

// How a refusal from the server maps onto the contract's codes, given the call it answered:
// exposed for tests.
BackendError BackendErrorForReply(std::string_view kind, const HttpBackendClient::Reply& reply);

}  // namespace tiptoe
