/*
 * Imitates two ad services with local cards and a banner strip, answering through ServiceDispatch
 * as a remote service would. In the first, each ad object holds a shared flag; delayed work keeps
 * a weak reference to it and is dropped once the flag is gone, which is what makes capturing
 * `this` possible. A load sets a loaded state after the configured delay, and a show uses that
 * state up and opens a HouseAdCard whose callbacks are turned into events. The video service works
 * by placement name instead and keeps its state in a shared object that plays the part of the
 * flag.
 */
#include "platform/services/house_ads.h"

#include <map>

#include "platform/objects/game_object.h"
#include "platform/services/house_ad_card.h"
#include "platform/services/service_dispatch.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace tiptoe {
namespace {

constexpr const char* kNoFill = "No fill";

// Runs `fn` later on the main loop unless the ad object that asked is gone by then.
void Later(const std::shared_ptr<bool>& alive, std::function<void()> fn, double delaySeconds = 0) {
  // Only a weak reference travels with the callback, so a waiting answer does not keep the flag
  // alive. A null `alive` gives a callback that never runs `fn`.
  ServiceDispatch::Post(
      [weak = std::weak_ptr<bool>(alive), fn = std::move(fn)] {
        if (weak.lock()) fn();
      },
      delaySeconds);
}

// A copy runs: a handler may replace the very event it was raised by (an interstitial closing
// starts the next load, which unsubscribes the old one).
void Raise(const std::function<void()>& event) {
  if (std::function<void()> copy = event) copy();
}

Vector2 AnchorOf(AdPosition position) {
  switch (position) {
    case AdPosition::Top: return {0.5f, 1};
    case AdPosition::Bottom: return {0.5f, 0};
    case AdPosition::TopLeft: return {0, 1};
    case AdPosition::TopRight: return {1, 1};
    case AdPosition::BottomLeft: return {0, 0};
    case AdPosition::BottomRight: return {1, 0};
    case AdPosition::Center: return {0.5f, 0.5f};
  }
  // Reached only by a value outside the enum, which is placed like Bottom.
  return {0.5f, 0};
}

// ---- Banner

class HouseBanner : public BannerView {
 public:
  HouseBanner(HouseAdSettings settings, AdPosition position) : settings_(settings), position_(position) {}
  ~HouseBanner() override { Destroy(); }

  void LoadAd(const AdRequest&) override {
    if (destroyed_) return;
    // Without a fill nothing is built and no event is raised. With one, a banner hidden in the
    // meantime is only marked as loaded, and a later Show builds it.
    Later(alive_, [this] {
      if (!settings_.fills) return;
      loaded_ = true;
      if (!hidden_) Build();
    }, settings_.loadSeconds);
  }
  void Show() override {
    hidden_ = false;
    // Before the load is answered this only clears hidden_, and the answer then builds the strip.
    if (loaded_ && !destroyed_) Build();
  }
  void Hide() override {
    hidden_ = true;
    if (GameObject* strip = strip_.Get()) strip->SetActive(false);
  }
  void Destroy() override {
    destroyed_ = true;
    // Drops load answers still on their way. Without this they would call Build on a banner that
    // is destroyed.
    alive_.reset();
    if (GameObject* strip = strip_.Get()) Object::Destroy(strip);
    strip_ = nullptr;
  }
  bool IsShowing() const override {
    const GameObject* strip = strip_.Get();
    return strip && strip->activeSelf() && !strip->IsDestroying();
  }

 private:
  void Build() {
    // A strip that exists is shown again rather than built twice, as after Hide and Show or a
    // second load.
    if (GameObject* strip = strip_.Get()) {
      strip->SetActive(true);
      return;
    }
    GameObject* root = GameObject::Create(HouseAdNetwork::kBannerObjectName);
    root->AddComponent<Canvas>()->sortingOrder = HouseAdNetwork::kBannerSortingOrder;
    Object::DontDestroyOnLoad(root);
    GameObject* strip = GameObject::Create("Strip");
    strip->transform().SetParent(&root->transform(), false);
    auto* rect = strip->AddComponent<RectTransform>();
    // The pivot equals the anchor, so the strip lies inside the screen: for Top, {0.5, 1}, its own
    // top centre is the point pinned to the top centre of the canvas.
    rect->anchorMin = rect->anchorMax = rect->pivot = AnchorOf(position_);
    rect->sizeDelta = HouseAdNetwork::kBannerSize;
    strip->AddComponent<Image>()->color = {0.95f, 0.95f, 0.9f, 1};
    GameObject* label = GameObject::Create("Label");
    label->transform().SetParent(&strip->transform(), false);
    label->AddComponent<RectTransform>()->Stretch();
    auto* text = label->AddComponent<Text>();
    text->text = "Tiptoe - sneak through every level!";
    text->fontSize = 44;
    text->alignment = TextAnchor::MiddleCenter;
    text->color = {0.15f, 0.15f, 0.2f, 1};
    text->raycastTarget = false;
    // The root canvas is kept, not the child named "Strip", so hiding or destroying acts on the
    // whole tree.
    strip_ = root;
  }

  HouseAdSettings settings_;
  AdPosition position_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  Ref<GameObject> strip_;
  bool loaded_ = false, hidden_ = false, destroyed_ = false;
};

// ---- Interstitial

class HouseInterstitial : public InterstitialAd {
 public:
  explicit HouseInterstitial(HouseAdSettings settings) : settings_(settings) {}
  ~HouseInterstitial() override { Destroy(); }

  void LoadAd(const AdRequest&) override {
    if (destroyed_) return;
    Later(alive_, [this] {
      if (settings_.fills) {
        loaded_ = true;
        Raise(OnAdLoaded);
      } else if (OnAdFailedToLoad) {
        OnAdFailedToLoad(kNoFill);
      }
    }, settings_.loadSeconds);
  }
  bool IsLoaded() const override { return loaded_ && !destroyed_; }
  void Show() override {
    // shown_ is never cleared, so one object shows at most one ad, and another show needs a new
    // object.
    if (!IsLoaded() || shown_) return;
    shown_ = true;
    loaded_ = false;
    if (settings_.failsToShow) {
      // A failed show raises OnAdClosed without OnAdOpening, so a game waiting for the close still
      // goes on.
      Later(alive_, [this] { Raise(OnAdClosed); });
      return;
    }
    Later(alive_, [this] { Raise(OnAdOpening); });
    std::weak_ptr<bool> weak = alive_;
    HouseAdCard::Open(HouseAdKind::Interstitial, "Sneak past them all", nullptr, [this, weak](HouseAdOutcome) {
      // The card can outlive this object, so the flag is tested before `this` is touched. Later
      // then tests it once more when the event is due.
      if (weak.lock()) Later(alive_, [this] { Raise(OnAdClosed); });
    });
  }
  void Destroy() override {
    // Ends this object's events but does not take down a card that is already open.
    destroyed_ = true;
    alive_.reset();
  }

 private:
  HouseAdSettings settings_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  bool loaded_ = false, shown_ = false, destroyed_ = false;
};

// ---- Rewarded video

class HouseRewardedVideo : public RewardBasedVideoAd {
 public:
  explicit HouseRewardedVideo(HouseAdSettings settings) : settings_(settings) {}

  void LoadAd(const AdRequest&, const std::string&) override {
    // This object serves every rewarded show of the network, so a request made during a load or
    // with an ad in hand is ignored.
    if (loading_ || loaded_) return;
    loading_ = true;
    Later(alive_, [this] {
      loading_ = false;
      if (settings_.fills) {
        loaded_ = true;
        Raise(OnAdLoaded);
      } else if (OnAdFailedToLoad) {
        OnAdFailedToLoad(kNoFill);
      }
    }, settings_.loadSeconds);
  }
  bool IsLoaded() const override { return loaded_; }
  void Show() override {
    if (!loaded_) return;
    // Used up on showing, so the next LoadAd is accepted even while the card is still open.
    loaded_ = false;
    if (settings_.failsToShow) {
      Later(alive_, [this] { Raise(OnAdClosed); });
      return;
    }
    // Both events go in one callback, which keeps OnAdOpening ahead of OnAdStarted.
    Later(alive_, [this] {
      Raise(OnAdOpening);
      Raise(OnAdStarted);
    });
    std::weak_ptr<bool> weak = alive_;
    HouseAdCard::Open(
        HouseAdKind::Rewarded, "Watch to the end for more time",
        [this, weak] {
          if (!weak.lock()) return;
          // Posted when the countdown ends, before the card can be closed as finished. A skipped
          // card never gets here, so it raises OnAdClosed alone.
          Later(alive_, [this] {
            // Copied before the call for the same reason as in Raise, which cannot pass the reward
            // along.
            if (auto rewarded = OnAdRewarded) rewarded(HouseAdNetwork::HouseReward());
          });
        },
        [this, weak](HouseAdOutcome) {
          if (weak.lock()) Later(alive_, [this] { Raise(OnAdClosed); });
        });
  }

 private:
  HouseAdSettings settings_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  bool loading_ = false, loaded_ = false;
};

}  // namespace

HouseAdNetwork::HouseAdNetwork(HouseAdSettings settings)
    : settings_(settings), rewarded_(std::make_unique<HouseRewardedVideo>(settings)) {}

HouseAdNetwork::~HouseAdNetwork() = default;

std::unique_ptr<BannerView> HouseAdNetwork::CreateBanner(const std::string&, AdSize, AdPosition position) {
  // The unit id and the requested size are ignored; the strip has the fixed kBannerSize.
  return std::make_unique<HouseBanner>(settings_, position);
}

std::unique_ptr<InterstitialAd> HouseAdNetwork::CreateInterstitial(const std::string&) {
  return std::make_unique<HouseInterstitial>(settings_);
}

RewardBasedVideoAd& HouseAdNetwork::RewardedVideo() { return *rewarded_; }

// ---- The video service

struct HouseVideoAds::State {
  bool initialized = false;
  std::map<std::string, bool> ready;  // placement → has an ad; a missing entry has not been asked
  std::map<std::string, bool> loading;
};

HouseVideoAds::HouseVideoAds(HouseAdSettings settings, std::vector<std::string> placements)
    : settings_(settings), preload_(std::move(placements)), state_(std::make_shared<State>()) {}

HouseVideoAds::~HouseVideoAds() = default;

void HouseVideoAds::Initialize(const std::string&) {
  if (state_->initialized) return;
  state_->initialized = true;
  for (const std::string& placement : preload_) Load(placement);
}

bool HouseVideoAds::IsInitialized() const { return state_->initialized; }

void HouseVideoAds::Load(const std::string& placementId) {
  // Allows one load per placement at a time, and none while an ad is waiting to be shown.
  if (state_->loading[placementId] || state_->ready[placementId]) return;
  state_->loading[placementId] = true;
  std::weak_ptr<State> weak = state_;
  // Copied so that the callback needs only the weak state and not `this`.
  const bool fills = settings_.fills;
  ServiceDispatch::Post(
      [weak, placementId, fills] {
        std::shared_ptr<State> state = weak.lock();
        if (!state) return;
        state->loading[placementId] = false;
        // After a failed load the entry is false, so the next IsReady starts another try.
        state->ready[placementId] = fills;
      },
      settings_.loadSeconds);
}

bool HouseVideoAds::IsReady(const std::string& placementId) {
  // Before Initialize the answer is false and no load is started.
  if (!state_->initialized) return false;
  auto ready = state_->ready.find(placementId);
  if (ready == state_->ready.end() || !ready->second) {
    // Asked for and not there: a service keeps trying to fill what the game asks for.
    Load(placementId);
    return false;
  }
  return true;
}

void HouseVideoAds::Show(const std::string& placementId, std::function<void(ShowResult)> result) {
  std::weak_ptr<State> weak = state_;
  // The result is posted rather than called from inside Show, and it is dropped if the service is
  // gone by then.
  auto report = [weak, result](ShowResult outcome) {
    ServiceDispatch::Post([weak, result, outcome] {
      if (weak.lock() && result) result(outcome);
    });
  };
  // IsReady also starts a load, so a Show that comes too early reports Failed but gets an ad on
  // its way. With failsToShow a loaded ad stays ready, since it is not used up here.
  if (!IsReady(placementId) || settings_.failsToShow) {
    report(ShowResult::Failed);
    return;
  }
  // Cleared before the card opens, so the same ad cannot be shown a second time while its card is
  // up.
  state_->ready[placementId] = false;
  const HouseAdKind kind = placementId.empty() ? HouseAdKind::Interstitial : HouseAdKind::Rewarded;
  HouseAdCard::Open(kind, kind == HouseAdKind::Rewarded ? "Watch to the end for more time" : "Sneak past them all",
                    nullptr, [this, weak, report, placementId](HouseAdOutcome outcome) {
                      if (!weak.lock()) return;
                      // The reload starts before the result is posted. It uses `this`, which the
                      // check above has shown to be still there.
                      Load(placementId);
                      // An interstitial ends as Closed, which this service reports as Finished;
                      // only Skipped is kept apart.
                      report(outcome == HouseAdOutcome::Skipped ? ShowResult::Skipped : ShowResult::Finished);
                    });
}

}  // namespace tiptoe
