#pragma once
// The two advertising services the game shows ads through.
//
// The first is a mobile ad network: a banner, interstitials and one shared rewarded-video object,
// each loaded by ad-unit identifier with an ad request, reporting through events. The second is a
// video-ad service with full-screen placements by name ("" is its default placement) and a result
// callback. Events and results arrive later on the main loop, never during the call that caused
// them. While any full-screen ad shows, the game's own input is blocked (see AdBlocksInput).

#include <functional>
#include <memory>
#include <string>

namespace tiptoe {

// ---- The first service

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

enum class AdSize { SmartBanner };  // the screen's width, a strip of the platform's banner height

struct AdRequest {};  // nothing to target: the game asks for any ad

struct Reward {
  std::string Type;
  double Amount = 0;
};

class BannerView {
 public:
  virtual ~BannerView() = default;
  // Loads and, once loaded, shows the banner at its position.
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  // Removes it for good; the view does nothing afterwards.
  virtual void Destroy() = 0;
  virtual bool IsShowing() const = 0;
};

class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  // Shows it full screen if loaded; an interstitial is shown once.
  virtual void Show() = 0;
  virtual void Destroy() = 0;

  std::function<void()> OnAdLoaded;
  std::function<void(const std::string& message)> OnAdFailedToLoad;
  std::function<void()> OnAdOpening;
  std::function<void()> OnAdClosed;
};

class RewardBasedVideoAd {
 public:
  virtual ~RewardBasedVideoAd() = default;
  virtual void LoadAd(const AdRequest& request, const std::string& adUnitId) = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;

  std::function<void()> OnAdLoaded;
  std::function<void(const std::string& message)> OnAdFailedToLoad;
  std::function<void()> OnAdOpening;
  std::function<void()> OnAdStarted;
  std::function<void(const Reward& reward)> OnAdRewarded;
  std::function<void()> OnAdClosed;
  std::function<void()> OnAdLeavingApplication;
};

class MobileAdNetwork {
 public:
  virtual ~MobileAdNetwork() = default;
  virtual std::unique_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size, AdPosition position) = 0;
  virtual std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) = 0;
  // The one rewarded-video object of the run.
  virtual RewardBasedVideoAd& RewardedVideo() = 0;
};

// ---- The second service

enum class ShowResult { Finished, Skipped, Failed };

class VideoAdService {
 public:
  virtual ~VideoAdService() = default;
  virtual void Initialize(const std::string& gameId) = 0;
  virtual bool IsInitialized() const = 0;
  // Whether the placement has an ad ready ("" names the default placement).
  virtual bool IsReady(const std::string& placementId = "") = 0;
  // Shows the placement; `result` runs on the main loop when it ends (Failed when nothing was
  // ready). A null callback is allowed.
  virtual void Show(const std::string& placementId, std::function<void(ShowResult)> result) = 0;
};

}  // namespace tiptoe
