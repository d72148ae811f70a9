#pragma once
// Fakes of the backend and of the second ad service for the UI tests: the backend records the
// statistics and user data it is sent (and is always logged in); the ad service is ready for the
// placements it is told and keeps each show's result callback until the test finishes it.

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/ad_network.h"
#include "platform/services/backend_client.h"

namespace tiptoe::ui_test {

class RecordingBackend : public BackendClient {
 public:
  std::vector<std::pair<std::string, std::int64_t>>* statistics;
  int* userDataWrites;

  RecordingBackend(std::vector<std::pair<std::string, std::int64_t>>& stats, int& writes)
      : statistics(&stats), userDataWrites(&writes) {}

  void LoginWithCustomId(const LoginWithCustomIdRequest&, ResultCallback<LoginResult>, ErrorCallback) override {}
  void LoginWithDevice(const LoginWithDeviceRequest&, ResultCallback<LoginResult>, ErrorCallback) override {}
  void LoginWithGameServices(const LoginWithGameServicesRequest&, ResultCallback<LoginResult>,
                             ErrorCallback) override {}
  void UpdateDisplayName(const UpdateDisplayNameRequest&, ResultCallback<UpdateDisplayNameResult>,
                         ErrorCallback) override {}
  void UpdateStatistics(const UpdateStatisticsRequest& request, ResultCallback<EmptyResult>, ErrorCallback) override {
    for (const StatisticUpdate& s : request.Statistics) statistics->emplace_back(s.StatisticName, s.Value);
  }
  void GetLeaderboard(const GetLeaderboardRequest&, ResultCallback<GetLeaderboardResult>, ErrorCallback) override {}
  void UpdateUserData(const UpdateUserDataRequest&, ResultCallback<EmptyResult>, ErrorCallback) override {
    ++*userDataWrites;
  }
  void GetUserData(const GetUserDataRequest&, ResultCallback<GetUserDataResult>, ErrorCallback) override {}
  bool IsLoggedIn() const override { return true; }
};

class ScriptedVideoAds : public VideoAdService {
 public:
  struct Shared {
    std::map<std::string, bool> ready;  // by placement; "" is the interstitial
    std::vector<std::string> shown;
    std::function<void(ShowResult)> pending;
  };
  explicit ScriptedVideoAds(Shared& shared) : shared_(&shared) {}

  void Initialize(const std::string&) override {}
  bool IsInitialized() const override { return true; }
  bool IsReady(const std::string& placementId) override { return shared_->ready[placementId]; }
  void Show(const std::string& placementId, std::function<void(ShowResult)> result) override {
    shared_->shown.push_back(placementId);
    shared_->pending = std::move(result);
  }

 private:
  Shared* shared_;
};

}  // namespace tiptoe::ui_test
