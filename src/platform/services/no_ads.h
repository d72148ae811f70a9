#pragma once
// Ad services that never have an ad: every load fails with "No fill", nothing is ever ready, and
// a show reports Failed. For `ads.mode = none`, and as a baseline in tests.

#include "platform/services/ad_network.h"

namespace tiptoe {

class NoAdNetwork : public MobileAdNetwork {
 public:
  NoAdNetwork();
  ~NoAdNetwork() override;
  std::unique_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size, AdPosition position) override;
  std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) override;
  RewardBasedVideoAd& RewardedVideo() override;

 private:
  std::unique_ptr<RewardBasedVideoAd> rewarded_;
};

class NoVideoAds : public VideoAdService {
 public:
  void Initialize(const std::string&) override { initialized_ = true; }
  bool IsInitialized() const override { return initialized_; }
  bool IsReady(const std::string&) override { return false; }
  void Show(const std::string& placementId, std::function<void(ShowResult)> result) override;

 private:
  bool initialized_ = false;
};

}  // namespace tiptoe
