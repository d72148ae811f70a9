#pragma once
// A backend that cannot be reached: every login fails with ServiceUnavailable and the given
// reason, and so every other call is refused at the call. `backend.mode = offline` uses it to
// play the game's offline paths; `http` uses it until an HTTP client is built in.

#include <string>

#include "platform/services/backend_client.h"

namespace tiptoe {

class UnreachableBackend : public BackendClient {
 public:
  explicit UnreachableBackend(std::string reason) : reason_(std::move(reason)) {}

  void LoginWithCustomId(const LoginWithCustomIdRequest&, ResultCallback<LoginResult>, ErrorCallback onError) override;
  void LoginWithDevice(const LoginWithDeviceRequest&, ResultCallback<LoginResult>, ErrorCallback onError) override;
  void LoginWithGameServices(const LoginWithGameServicesRequest&, ResultCallback<LoginResult>,
                             ErrorCallback onError) override;
  void UpdateDisplayName(const UpdateDisplayNameRequest&, ResultCallback<UpdateDisplayNameResult>,
                         ErrorCallback) override;
  void UpdateStatistics(const UpdateStatisticsRequest&, ResultCallback<EmptyResult>, ErrorCallback) override;
  void GetLeaderboard(const GetLeaderboardRequest&, ResultCallback<GetLeaderboardResult>, ErrorCallback) override;
  void UpdateUserData(const UpdateUserDataRequest&, ResultCallback<EmptyResult>, ErrorCallback) override;
  void GetUserData(const GetUserDataRequest&, ResultCallback<GetUserDataResult>, ErrorCallback) override;
  bool IsLoggedIn() const override { return false; }

 private:
  void Fail(ErrorCallback onError) const;
  std::string reason_;
};

}  // namespace tiptoe
