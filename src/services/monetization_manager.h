#pragma once
// Shows ads through the two ad services: a banner in the menus, interstitials between screens
// (from whichever service has one ready), and rewarded videos whose reward gives the player more
// time through the HUD (UIManager's OnWatchVideoSuccessfully).
//
// One per run: the first one survives scene changes and is `instance`; one that a later scene
// brings destroys itself on creation, so a reward is paid once. Give it an object of its own:
// that whole object is what survives scene changes.

#include <memory>
#include <string>

#include "platform/objects/component.h"
#include "platform/services/ad_network.h"

namespace tiptoe {

enum class BannerAdPos { Bottom = 0, BottomLeft = 1, BottomRight = 2, Center = 3, Top = 4, TopLeft = 5, TopRight = 6 };

template <>
struct EnumNames<BannerAdPos> {
  static constexpr EnumName values[] = {{"Bottom", 0}, {"BottomLeft", 1}, {"BottomRight", 2}, {"Center", 3},
                                        {"Top", 4},    {"TopLeft", 5},    {"TopRight", 6}};
};

class MonetizationManager : public Component {
 public:
  static constexpr const char* kTypeName = "MonetizationManager";
  static void Describe(TypeBuilder<MonetizationManager>& type);

  static constexpr const char* RewardedPlacementId = "rewardedVideo";

  std::string InterstitialAdID;  // from the settings
  std::string BannerAdID;        // from the settings
  std::string RewardedAdID;      // from the settings
  std::unique_ptr<BannerView> bannerAd;  // the live banner, if any
  BannerAdPos BannerAdPosition = BannerAdPos::Bottom;
  AdPosition BannerAdPOSITIONS = AdPosition::Bottom;
  RewardBasedVideoAd* rewardBasedVideoAd = nullptr;  // the first service's shared object
  std::unique_ptr<InterstitialAd> interstitial;       // the last one loaded
  std::string SecondServiceGameId;  // from the settings unless the scene sets it

  static inline Ref<MonetizationManager> instance;

  void AssignBannerPoitions();
  // Replaces the live banner (hidden and destroyed) by a new one at BannerAdPOSITIONS.
  void showBannerAd();
  // Hides and destroys the live banner; nothing when there is none.
  void HideBannerAd();
  void LoadInterstitial();
  void showInterstitialAd();
  void ShowSecondInterstitial();
  void ShowInterstitialMediation();
  void LoadRewardedVideoAD();
  void ShowRewardeVideoAd();
  void ShowSecondRewardedVideo();
  void ShowRewardedVideoMediation();
  // Pays the reward to the HUD, if a HUD is there to take it.
  void RewardedVideoComplete();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void HandleRewardBasedVideoLoaded();
  void HandleRewardBasedVideoFailedToLoad(const std::string& message);
  void HandleRewardBasedVideoOpened();
  void HandleRewardBasedVideoStarted();
  void HandleRewardBasedVideoRewarded(const Reward& reward);
  void HandleRewardBasedVideoClosed();
  void HandleRewardBasedVideoLeftApplication();
  void HandleShowResult(ShowResult result);
  // The first service's shared rewarded-video object, taken and subscribed on first need.
  RewardBasedVideoAd& RewardedVideo();
  bool FirstInterstitialLoaded() const;
  bool FirstRewardedLoaded();
  void Unsubscribe();

  bool duplicate_ = false;
};

}  // namespace tiptoe
