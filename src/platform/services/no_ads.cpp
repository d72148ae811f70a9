/*
 * Stands in for real ad providers with objects that never hold an ad. Banner calls do nothing,
 * while interstitial and rewarded loads go through ReportNoFill, which queues the failure on
 * ServiceDispatch so that the caller finishes its own steps first. NoVideoAds::Show answers
 * through the same queue, so these calls need a running engine.
 */
#include "platform/services/no_ads.h"

#include "platform/services/service_dispatch.h"

namespace tiptoe {
namespace {

constexpr const char* kNoFill = "No fill";

class NoBanner : public BannerView {
 public:
  void LoadAd(const AdRequest&) override {}
  void Show() override {}
  void Hide() override {}
  void Destroy() override {}
  bool IsShowing() const override { return false; }
};

// Load failures are reported on the main loop later, through whatever handler is set by then.
template <class Ad>
void ReportNoFill(Ad* ad, const std::shared_ptr<bool>& alive) {
  // The closure holds a raw pointer, and the weak token decides whether it may be used: once the
  // ad is destroyed its alive_ is gone, lock() gives null and the pointer is not touched.
  ServiceDispatch::Post([ad, weak = std::weak_ptr<bool>(alive)] {
    if (weak.lock() && ad->OnAdFailedToLoad) ad->OnAdFailedToLoad(kNoFill);
  });
}

class NoInterstitial : public InterstitialAd {
 public:
  void LoadAd(const AdRequest&) override { ReportNoFill(this, alive_); }
  bool IsLoaded() const override { return false; }
  void Show() override {}
  void Destroy() override {}

 private:
  // Only the lifetime of this token matters; nothing reads the bool.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class NoRewardedVideo : public RewardBasedVideoAd {
 public:
  void LoadAd(const AdRequest&, const std::string&) override { ReportNoFill(this, alive_); }
  bool IsLoaded() const override { return false; }
  void Show() override {}

 private:
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace

NoAdNetwork::NoAdNetwork() : rewarded_(std::make_unique<NoRewardedVideo>()) {}
NoAdNetwork::~NoAdNetwork() = default;

std::unique_ptr<BannerView> NoAdNetwork::CreateBanner(const std::string&, AdSize, AdPosition) {
  return std::make_unique<NoBanner>();
}
std::unique_ptr<InterstitialAd> NoAdNetwork::CreateInterstitial(const std::string&) {
  return std::make_unique<NoInterstitial>();
}
RewardBasedVideoAd& NoAdNetwork::RewardedVideo() { return *rewarded_; }

void NoVideoAds::Show(const std::string&, std::function<void(ShowResult)> result) {
  // Without a callback nothing is queued.
  if (result) ServiceDispatch::Post([result = std::move(result)] { result(ShowResult::Failed); });
}

}  // namespace tiptoe
