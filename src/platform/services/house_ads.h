#pragma once
// The game's own ad services, for a desktop with no network: the ads are the game's cards
// (HouseAdCard), drawn over everything by the UI, counting real time and blocking game input
// while shown. How they behave is set per service:
//   fills        — every load succeeds (else each fails with "No fill")
//   loadSeconds  — real time from a load request to its answer
//   failsToShow  — a show reports failure instead of opening (the video service answers Failed;
//                  the first network's full-screen ads close at once without a reward)
//
// The banner is a strip (kBannerSize canvas units) at its position, under the full-screen cards.

#include <memory>
#include <string>
#include <vector>

#include "platform/math/types.h"
#include "platform/services/ad_network.h"

namespace tiptoe {

struct HouseAdSettings {
  bool fills = true;
  double loadSeconds = 0.5;
  bool failsToShow = false;
};

class HouseAdNetwork : public MobileAdNetwork {
 public:
  static constexpr Vector2 kBannerSize{960, 120};
  static constexpr int kBannerSortingOrder = 31000;
  static constexpr const char* kBannerObjectName = "HouseBanner";

  explicit HouseAdNetwork(HouseAdSettings settings = {});
  ~HouseAdNetwork() override;

  std::unique_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size, AdPosition position) override;
  std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) override;
  RewardBasedVideoAd& RewardedVideo() override;

  // The reward a watched house video pays.
  static Reward HouseReward() { return {"ExtraTime", 1}; }

 private:
  HouseAdSettings settings_;
  std::unique_ptr<RewardBasedVideoAd> rewarded_;
};

// The second service: placement "" shows an interstitial card, every other placement a rewarded
// card. The placements named at construction load when the service is initialised; any other
// starts loading the first time it is asked for. A placement reloads after each show.
class HouseVideoAds : public VideoAdService {
 public:
  explicit HouseVideoAds(HouseAdSettings settings = {}, std::vector<std::string> placements = {""});
  ~HouseVideoAds() override;

  void Initialize(const std::string& gameId) override;
  bool IsInitialized() const override;
  bool IsReady(const std::string& placementId = "") override;
  void Show(const std::string& placementId, std::function<void(ShowResult)> result) override;

 private:
  struct State;
  void Load(const std::string& placementId);
  HouseAdSettings settings_;
  std::vector<std::string> preload_;
  std::shared_ptr<State> state_;
};

}  // namespace tiptoe
