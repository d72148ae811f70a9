/*
 * Shows banners, interstitials and rewarded videos from two ad services and pays the player for
 * watched videos. Awake settles which manager serves the run and reads the ids, and Start
 * subscribes to the first network's rewarded video. The mediation methods ask both services what
 * is ready and choose between them. Rewards from either service end in RewardedVideoComplete: the
 * second service's result calls it directly, the first network's event reaches it by name through
 * a broadcast. Callbacks hold a Ref to the manager and test it before use.
 */
#include "services/monetization_manager.h"

#include <cmath>
#include <cstdio>

#include "platform/log/debug_log.h"
#include "platform/objects/game_object.h"
#include "platform/services/service_dispatch.h"
#include "platform/services/services.h"
#include "ui/ui_manager.h"

namespace tiptoe {
namespace {

// "5" for whole amounts, as the ad services report them; "2.5" otherwise.
std::string AmountText(double amount) {
  // 5.0 becomes "5" and 2.5 stays "2.5". The bound keeps the cast inside the range of long long;
  // larger amounts are written by %g.
  if (std::floor(amount) == amount && std::fabs(amount) < 1e15) return std::to_string(static_cast<long long>(amount));
  char text[32];
  std::snprintf(text, sizeof text, "%g", amount);
  return text;
}

}  // namespace

void MonetizationManager::Describe(TypeBuilder<MonetizationManager>& type) {
  type.Field("BannerAdPosition", &MonetizationManager::BannerAdPosition);
  type.Field("SecondServiceGameId", &MonetizationManager::SecondServiceGameId);
  type.Operation("AssignBannerPoitions", &MonetizationManager::AssignBannerPoitions);
  type.Operation("showBannerAd", &MonetizationManager::showBannerAd);
  type.Operation("HideBannerAd", &MonetizationManager::HideBannerAd);
  type.Operation("LoadInterstitial", &MonetizationManager::LoadInterstitial);
  type.Operation("showInterstitialAd", &MonetizationManager::showInterstitialAd);
  type.Operation("ShowSecondInterstitial", &MonetizationManager::ShowSecondInterstitial);
  type.Operation("ShowInterstitialMediation", &MonetizationManager::ShowInterstitialMediation);
  type.Operation("LoadRewardedVideoAD", &MonetizationManager::LoadRewardedVideoAD);
  type.Operation("ShowRewardeVideoAd", &MonetizationManager::ShowRewardeVideoAd);
  type.Operation("ShowSecondRewardedVideo", &MonetizationManager::ShowSecondRewardedVideo);
  type.Operation("ShowRewardedVideoMediation", &MonetizationManager::ShowRewardedVideoMediation);
  // HandleRewardBasedVideoRewarded broadcasts this same text, so the two must be renamed together.
  type.Operation("RewardedVideoComplete", &MonetizationManager::RewardedVideoComplete);
}

void MonetizationManager::Awake() {
  if (instance) {
    // The run's manager already holds the ads and their subscriptions; a second would pay twice.
    duplicate_ = true;
    Destroy(this);
    return;
  }
  instance = this;
  DontDestroyOnLoad(gameObject());
  const AdsConfig& config = Services::Ads();
  InterstitialAdID = config.interstitialAdId;
  BannerAdID = config.bannerAdId;
  RewardedAdID = config.rewardedAdId;
  // Unlike the three ids above, a value already in the field wins over the settings. It must be
  // settled before Initialize, which takes it.
  if (SecondServiceGameId.empty()) SecondServiceGameId = config.secondServiceGameId;
  Services::SecondAdService().Initialize(SecondServiceGameId);
}

void MonetizationManager::Start() {
  if (duplicate_) return;
  // Called for its side effect of subscribing; no video is loaded yet.
  RewardedVideo();
}

void MonetizationManager::OnDestroy() {
  if (duplicate_) return;
  Unsubscribe();
  HideBannerAd();
  if (interstitial) {
    // Cleared before Destroy, or a closed event could make this manager load another interstitial
    // while it is going away.
    interstitial->OnAdClosed = nullptr;
    interstitial->Destroy();
  }
}

RewardBasedVideoAd& MonetizationManager::RewardedVideo() {
  // Later calls return here, so the handlers are set once. After Unsubscribe the next call
  // subscribes again.
  if (rewardBasedVideoAd) return *rewardBasedVideoAd;
  rewardBasedVideoAd = &Services::FirstAdNetwork().RewardedVideo();
  Ref<MonetizationManager> self(this);
  RewardBasedVideoAd& video = *rewardBasedVideoAd;
  video.OnAdLoaded = [self] { if (self) self->HandleRewardBasedVideoLoaded(); };
  video.OnAdFailedToLoad = [self](const std::string& message) {
    if (self) self->HandleRewardBasedVideoFailedToLoad(message);
  };
  video.OnAdOpening = [self] { if (self) self->HandleRewardBasedVideoOpened(); };
  video.OnAdStarted = [self] { if (self) self->HandleRewardBasedVideoStarted(); };
  video.OnAdRewarded = [self](const Reward& reward) { if (self) self->HandleRewardBasedVideoRewarded(reward); };
  video.OnAdClosed = [self] { if (self) self->HandleRewardBasedVideoClosed(); };
  video.OnAdLeavingApplication = [self] { if (self) self->HandleRewardBasedVideoLeftApplication(); };
  return video;
}

// The video belongs to the ad network and is only borrowed here, so it is not destroyed: its
// handlers are emptied and the pointer is dropped.
void MonetizationManager::Unsubscribe() {
  if (!rewardBasedVideoAd) return;
  RewardBasedVideoAd& video = *rewardBasedVideoAd;
  video.OnAdLoaded = nullptr;
  video.OnAdFailedToLoad = nullptr;
  video.OnAdOpening = nullptr;
  video.OnAdStarted = nullptr;
  video.OnAdRewarded = nullptr;
  video.OnAdClosed = nullptr;
  video.OnAdLeavingApplication = nullptr;
  rewardBasedVideoAd = nullptr;
}

// ---- Banner

void MonetizationManager::AssignBannerPoitions() {
  // Turns the scene's choice into the value showBannerAd uses. It must run before showBannerAd; a
  // banner already on screen does not move.
  switch (BannerAdPosition) {
    case BannerAdPos::Bottom: BannerAdPOSITIONS = AdPosition::Bottom; break;
    case BannerAdPos::BottomLeft: BannerAdPOSITIONS = AdPosition::BottomLeft; break;
    case BannerAdPos::BottomRight: BannerAdPOSITIONS = AdPosition::BottomRight; break;
    case BannerAdPos::Center: BannerAdPOSITIONS = AdPosition::Center; break;
    case BannerAdPos::Top: BannerAdPOSITIONS = AdPosition::Top; break;
    case BannerAdPos::TopLeft: BannerAdPOSITIONS = AdPosition::TopLeft; break;
    case BannerAdPos::TopRight: BannerAdPOSITIONS = AdPosition::TopRight; break;
    default: break;  // not a position: the last one stays
  }
}

void MonetizationManager::showBannerAd() {
  // One banner on screen at a time: the one being replaced goes first.
  HideBannerAd();
  AdRequest request;
  bannerAd = Services::FirstAdNetwork().CreateBanner(BannerAdID, AdSize::SmartBanner, BannerAdPOSITIONS);
  bannerAd->LoadAd(request);
  Debug::Log("Banner Show Hona Chahia");
}

void MonetizationManager::HideBannerAd() {
  if (!bannerAd) return;
  bannerAd->Hide();
  bannerAd->Destroy();
  // Leaves the pointer null, so a second call returns at the top.
  bannerAd.reset();
}

// ---- Interstitials

void MonetizationManager::LoadInterstitial() {
  // Clearing the handler first keeps the retired ad from calling back into this method.
  if (interstitial) {
    // This may run inside the old interstitial's own closed event: let it go once that returns.
    interstitial->OnAdClosed = nullptr;
    interstitial->Destroy();
    std::shared_ptr<InterstitialAd> retired(std::move(interstitial));
    // The posted function does nothing but hold `retired`, which keeps the ad alive until the
    // dispatcher lets the function go.
    ServiceDispatch::Post([retired] {});
  }
  interstitial = Services::FirstAdNetwork().CreateInterstitial(InterstitialAdID);
  AdRequest request;
  Ref<MonetizationManager> self(this);
  // Closing one interstitial starts loading the next, so a later show can find it ready.
  interstitial->OnAdClosed = [self] { if (self) self->LoadInterstitial(); };
  interstitial->LoadAd(request);
}

bool MonetizationManager::FirstInterstitialLoaded() const { return interstitial && interstitial->IsLoaded(); }

void MonetizationManager::showInterstitialAd() {
  if (FirstInterstitialLoaded()) {
    interstitial->Show();
    Debug::Log("SHOW AD XXX");
  } else {
    // Nothing is shown by this call; it only starts a load for a later one.
    LoadInterstitial();
  }
}

void MonetizationManager::ShowSecondInterstitial() {
  VideoAdService& second = Services::SecondAdService();
  // No result callback is given, so this ad pays nothing.
  if (second.IsReady()) second.Show("", nullptr);
}

// The first network wins when both are ready, and the second service is used when it alone is.
// With neither ready nothing happens, and no load is started, unlike in showInterstitialAd.
void MonetizationManager::ShowInterstitialMediation() {
  VideoAdService& second = Services::SecondAdService();
  // Each row asks both services again, in the order written.
  if (second.IsReady() && !FirstInterstitialLoaded()) {
    second.Show("", nullptr);
  } else if (FirstInterstitialLoaded() && !second.IsReady()) {
    interstitial->Show();
    Debug::Log("SHOW AD XXX");
  } else if (second.IsReady() && FirstInterstitialLoaded()) {
    interstitial->Show();
  }
}

// ---- Rewarded videos

void MonetizationManager::LoadRewardedVideoAD() {
  AdRequest request;
  // Goes through RewardedVideo() so the handlers are in place before the load can report anything.
  RewardedVideo().LoadAd(request, RewardedAdID);
}

// Not const, because RewardedVideo() may have to subscribe first.
bool MonetizationManager::FirstRewardedLoaded() { return RewardedVideo().IsLoaded(); }

void MonetizationManager::ShowRewardeVideoAd() {
  if (FirstRewardedLoaded()) RewardedVideo().Show();
  else LoadRewardedVideoAD();
}

void MonetizationManager::ShowSecondRewardedVideo() {
  VideoAdService& second = Services::SecondAdService();
  // Returns without showing or loading anything when the placement is not ready.
  if (!second.IsReady(RewardedPlacementId)) return;
  Ref<MonetizationManager> self(this);
  second.Show(RewardedPlacementId, [self](ShowResult result) {
    if (self) self->HandleShowResult(result);
  });
}

// The preference is the reverse of the interstitials': with both ready, the second service's video
// is shown. With neither ready nothing is shown or loaded.
void MonetizationManager::ShowRewardedVideoMediation() {
  VideoAdService& second = Services::SecondAdService();
  if (second.IsReady(RewardedPlacementId) && !FirstRewardedLoaded()) {
    ShowSecondRewardedVideo();
  } else if (FirstRewardedLoaded() && !second.IsReady(RewardedPlacementId)) {
    RewardedVideo().Show();
    Debug::Log("SHOW AD XXX");
  } else if (FirstRewardedLoaded() && second.IsReady(RewardedPlacementId)) {
    ShowSecondRewardedVideo();
  }
}

void MonetizationManager::HandleShowResult(ShowResult result) {
  switch (result) {
    // The one result that pays; a skipped or failed video is just logged.
    case ShowResult::Finished:
      Debug::Log("The ad was successfully shown.");
      RewardedVideoComplete();
      break;
    case ShowResult::Skipped: Debug::Log("The ad was skipped before reaching the end."); break;
    case ShowResult::Failed: Debug::LogError("The ad failed to be shown."); break;
  }
}

void MonetizationManager::RewardedVideoComplete() { UIManager::PayWatchVideoReward(); }

void MonetizationManager::HandleRewardBasedVideoLoaded() { Debug::Log("HandleRewardBasedVideoLoaded event received"); }

void MonetizationManager::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
  Debug::Log("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
}

void MonetizationManager::HandleRewardBasedVideoOpened() { Debug::Log("HandleRewardBasedVideoOpened event received"); }

void MonetizationManager::HandleRewardBasedVideoStarted() { Debug::Log("HandleRewardBasedVideoStarted event received"); }

// The amount and type are only logged; what the player gets is decided by PayWatchVideoReward,
// which takes neither.
void MonetizationManager::HandleRewardBasedVideoRewarded(const Reward& reward) {
  Debug::Log("HandleRewardBasedVideoRewarded event received for " + AmountText(reward.Amount) + " " + reward.Type);
  gameObject()->BroadcastMessage("RewardedVideoComplete");
  // Loads the next video once this one has paid. After a video closed without a reward,
  // ShowRewardeVideoAd starts the load when it finds none ready.
  LoadRewardedVideoAD();
}

void MonetizationManager::HandleRewardBasedVideoClosed() { Debug::Log("HandleRewardBasedVideoClosed event received"); }

void MonetizationManager::HandleRewardBasedVideoLeftApplication() {
  Debug::Log("HandleRewardBasedVideoLeftApplication event received");
}

}  // namespace tiptoe
