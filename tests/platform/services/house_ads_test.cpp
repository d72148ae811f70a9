/*
 * Plays house ads through their public interfaces and checks the events, the visible card or
 * strip, and the game's input around them. The tests load an ad, step the engine until the load
 * has reported, show it, press the card's buttons by path and compare the recorded events with an
 * exact list. Loads, closings and results take effect as frames run, which is why steps stand
 * between an action and its check. The later tests go through HouseVideoAds, which turns the same
 * cards into one result per show, and through banners, which have no card to close.
 */
#include "platform/services/house_ads.h"

#include <gtest/gtest.h>

#include "platform/frame/engine.h"
#include "platform/frame/time.h"
#include "platform/input/input.h"
#include "platform/input/input_feed.h"
#include "platform/log/debug_log.h"
#include "platform/objects/game_object.h"
#include "platform/services/house_ad_card.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "testing/ui_test_driver.h"

namespace tiptoe {
namespace {

// Paths from the card's root object. A button that is not offered yet is absent from the scene, so
// looking it up gives null.
constexpr const char* kClose = "HouseAd/Card/Close";
constexpr const char* kSkip = "HouseAd/Card/Skip";

// Records the events of one ad object in the order they arrive.
struct Events {
  std::vector<std::string> seen;
  // The callbacks keep this pointer, so the Events object must stay where it is for as long as the
  // ad can still report.
  void Watch(InterstitialAd& ad) {
    ad.OnAdLoaded = [this] { seen.push_back("loaded"); };
    ad.OnAdFailedToLoad = [this](const std::string& m) { seen.push_back("failed: " + m); };
    ad.OnAdOpening = [this] { seen.push_back("opening"); };
    ad.OnAdClosed = [this] { seen.push_back("closed"); };
  }
  // Rewarded video reports three more events than an interstitial: started, rewarded and left.
  void Watch(RewardBasedVideoAd& ad) {
    ad.OnAdLoaded = [this] { seen.push_back("loaded"); };
    ad.OnAdFailedToLoad = [this](const std::string& m) { seen.push_back("failed: " + m); };
    ad.OnAdOpening = [this] { seen.push_back("opening"); };
    ad.OnAdStarted = [this] { seen.push_back("started"); };
    ad.OnAdRewarded = [this](const Reward& r) { seen.push_back("rewarded " + r.Type); };
    ad.OnAdClosed = [this] { seen.push_back("closed"); };
    ad.OnAdLeavingApplication = [this] { seen.push_back("left"); };
  }
};

using Seen = std::vector<std::string>;

class HouseAdTestClicks : public Component {
 public:
  static constexpr const char* kTypeName = "HouseAdTestClicks";
  // The button finds Hit by its registered name, so the operation needs to be described as well as
  // declared.
  static void Describe(TypeBuilder<HouseAdTestClicks>& type) { type.Operation("Hit", &HouseAdTestClicks::Hit); }
  void Hit() { ++hits; }
  int hits = 0;
};

class HouseAdsTest : public ::testing::Test {
 protected:
  // Members are built before the constructor's body runs, so the engine already exists when Level
  // is created.
  HouseAdsTest() { GameObject::Create("Level"); }
  bool CardOpen() const { return GameObject::Find("HouseAd") != nullptr; }

  Engine engine;
};

TEST_F(HouseAdsTest, AnInterstitialLoadsAfterItsDelayAndOnlyWhenItFills) {
  for (bool fills : {true, false}) {
    SCOPED_TRACE(fills ? "fills" : "no fill");
    HouseAdNetwork network({.fills = fills, .loadSeconds = 0.5});
    std::unique_ptr<InterstitialAd> ad = network.CreateInterstitial("unit");
    Events events;
    events.Watch(*ad);
    ad->LoadAd({});
    // The two runs look at either side of the 0.5 second delay: 0.4 is too early, and 0.6 in total
    // is past it.
    engine.RunFor(0.4);
    EXPECT_TRUE(events.seen.empty());
    engine.RunFor(0.2);
    EXPECT_EQ(events.seen, Seen{fills ? "loaded" : "failed: No fill"});
    // A load that does not fill still ends with an event, but leaves nothing to show.
    EXPECT_EQ(ad->IsLoaded(), fills);
  }
}

TEST_F(HouseAdsTest, AnInterstitialCoversTheGameBlocksItsInputAndClosesOnlyAfterOneSecond) {
  // A game button in the middle of the screen, on a high canvas of its own.
  GameObject* hud = GameObject::Create("Hud");
  // With the game's canvas sorted this high, the press below cannot miss the button merely because
  // the HUD lies low.
  hud->AddComponent<Canvas>()->sortingOrder = 30000;
  GameObject* under = GameObject::Create("Under");
  under->transform().SetParent(&hud->transform(), false);
  under->AddComponent<RectTransform>()->Stretch();
  under->AddComponent<Image>();
  auto* clicks = under->AddComponent<HouseAdTestClicks>();
  // The click is wired by data: the target object, the type name of its component and the
  // operation's name, which must all match what the component describes.
  UiCall hit;
  hit.target = under;
  hit.component = HouseAdTestClicks::kTypeName;
  hit.operation = "Hit";
  under->AddComponent<Button>()->onClick.push_back(hit);

  HouseAdNetwork network({.loadSeconds = 0});
  std::unique_ptr<InterstitialAd> ad = network.CreateInterstitial("unit");
  Events events;
  events.Watch(*ad);
  ad->LoadAd({});
  // One frame lets the load of zero seconds report before the show.
  engine.Step(1.0 / 60);
  ad->Show();
  EXPECT_TRUE(CardOpen());
  EXPECT_FALSE(ad->IsLoaded()) << "an interstitial shows once";

  Time::SetTimeScale(0);  // a paused game: the card still counts its second
  // The key is never released in this test. It reads as up while the card is open and as down
  // again afterwards, so the block hides the input without losing its state.
  InputFeed::SetKey(Key::W, true);
  engine.Step(1.0 / 60);
  EXPECT_FALSE(Input::GetKey(Key::W));
  EXPECT_EQ(Input::moveAxis(), (Vector2{0, 0}));
  EXPECT_EQ(GameObject::Find(kClose), nullptr) << "no close button before a second has passed";
  EXPECT_EQ(events.seen, (Seen{"loaded", "opening"}));
  // True says only that the press was made at that button; whether it got through shows in hits.
  ASSERT_TRUE(ClickButton("Hud/Under"));
  EXPECT_EQ(clicks->hits, 0) << "the card takes every press";

  // With the frame already run, this passes the one second after which the close button exists.
  engine.RunFor(1.0);
  ASSERT_TRUE(ClickButton(kClose));
  // The press alone does not finish the closing; the card and its event are checked after one more
  // frame.
  engine.Step(1.0 / 60);
  EXPECT_FALSE(CardOpen());
  EXPECT_EQ(events.seen, (Seen{"loaded", "opening", "closed"}));
  EXPECT_TRUE(Input::GetKey(Key::W)) << "the game's input comes back with the card gone";
  ASSERT_TRUE(ClickButton("Hud/Under"));
  EXPECT_EQ(clicks->hits, 1);
  // The scale is set through a static call and not on the fixture's engine, so the test puts it
  // back itself.
  Time::SetTimeScale(1);
}

TEST_F(HouseAdsTest, ARewardedVideoPaysAtTheEndOfItsCountdownAndASkipPaysNothing) {
  struct Case {
    const char* how;
    double watchSeconds;
    const char* button;
    Seen expected;
  };
  // One run outlasts the countdown and one stops inside it. If kRewardSeconds grows beyond 5.1,
  // the watched case needs a longer time.
  const std::vector<Case> cases = {
      {"watched", 5.1, kClose, {"loaded", "opening", "started", "rewarded ExtraTime", "closed"}},
      {"skipped", 2.0, kSkip, {"loaded", "opening", "started", "closed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    HouseAdNetwork network({.loadSeconds = 0});
    RewardBasedVideoAd& video = network.RewardedVideo();
    Events events;
    events.Watch(video);
    video.LoadAd({}, "");
    engine.Step(1.0 / 60);
    ASSERT_TRUE(video.IsLoaded());
    video.Show();
    engine.RunFor(c.watchSeconds);
    // The close button appears only once the reward is earned; before that the way out is Skip.
    EXPECT_EQ(GameObject::Find(kClose) != nullptr, c.watchSeconds >= HouseAdCard::kRewardSeconds);
    ASSERT_TRUE(ClickButton(c.button));
    engine.Step(1.0 / 60);
    // The order counts as well: the reward arrives before the closing, and a skip gives the same
    // list without the reward.
    EXPECT_EQ(events.seen, c.expected);
    EXPECT_FALSE(CardOpen());
    EXPECT_FALSE(video.IsLoaded()) << "a shown video must be loaded again";
  }
}

TEST_F(HouseAdsTest, TheVideoServiceReportsFinishedSkippedOrFailed) {
  struct Case {
    const char* how;
    HouseAdSettings settings;
    std::string placement;
    std::function<void(Engine&)> play;
    std::optional<ShowResult> expected;
  };
  auto closeAfter = [](double seconds) {
    // Captures seconds by value, because the returned function runs long after closeAfter has
    // returned.
    return [seconds](Engine& e) {
      e.RunFor(seconds);
      ClickButton(kClose);
    };
  };
  // An interstitial has no reward to miss, so closing it counts as Finished, while leaving a
  // rewarded video early counts as Skipped.
  const std::vector<Case> cases = {
      {"rewarded, watched", {.loadSeconds = 0}, "rewardedVideo", closeAfter(5.1), ShowResult::Finished},
      {"rewarded, skipped", {.loadSeconds = 0}, "rewardedVideo",
       [](Engine& e) {
         e.RunFor(1);
         ClickButton(kSkip);
       },
       ShowResult::Skipped},
      {"interstitial placement, closed", {.loadSeconds = 0}, "", closeAfter(1.1), ShowResult::Finished},
      {"fails to show", {.loadSeconds = 0, .failsToShow = true}, "rewardedVideo", [](Engine&) {}, ShowResult::Failed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    HouseVideoAds service(c.settings, {"", "rewardedVideo"});
    EXPECT_FALSE(service.IsReady(c.placement)) << "nothing is ready before initialisation";
    service.Initialize("game");
    engine.Step(1.0 / 60);
    ASSERT_TRUE(service.IsReady(c.placement));
    std::optional<ShowResult> result;
    // Takes in what is logged while the ad is shown; its contents are not checked.
    LogCapture quiet;
    service.Show(c.placement, [&](ShowResult r) { result = r; });
    c.play(engine);
    // Gives the closing and the result time to arrive after the last press.
    engine.RunFrames(2);
    EXPECT_EQ(result, c.expected);
    EXPECT_FALSE(CardOpen());
    // The placement loads again by itself after a show, without another Initialize.
    engine.RunFrames(2);
    EXPECT_TRUE(service.IsReady(c.placement)) << "a shown placement loads again; a failed show keeps its ad";
  }
}

TEST_F(HouseAdsTest, APlacementThatDoesNotFillIsNeverReadyAndAShowOfItFails) {
  HouseVideoAds service({.fills = false, .loadSeconds = 0});
  service.Initialize("game");
  engine.RunFrames(3);
  EXPECT_FALSE(service.IsReady(""));
  std::optional<ShowResult> result;
  service.Show("", [&](ShowResult r) { result = r; });
  // Show never answers from inside the call here, so a caller can finish its own work before the
  // callback runs.
  EXPECT_FALSE(result) << "the result arrives later";
  engine.Step(1.0 / 60);
  EXPECT_EQ(result, ShowResult::Failed);
}

TEST_F(HouseAdsTest, TheBannerShowsAtItsPositionOnceLoadedAndGoesWhenHiddenOrDestroyed) {
  // Anchors run from 0 to 1, left to right and bottom to top, so TopLeft is {0, 1} and Center is
  // one half on both axes.
  const std::vector<std::pair<AdPosition, Vector2>> positions = {
      {AdPosition::Top, {0.5f, 1}},      {AdPosition::Bottom, {0.5f, 0}},     {AdPosition::TopLeft, {0, 1}},
      {AdPosition::TopRight, {1, 1}},    {AdPosition::BottomLeft, {0, 0}},    {AdPosition::BottomRight, {1, 0}},
      {AdPosition::Center, {0.5f, 0.5f}},
  };
  HouseAdNetwork network({.loadSeconds = 0.5});
  for (const auto& [position, anchor] : positions) {
    std::unique_ptr<BannerView> banner = network.CreateBanner("unit", AdSize::SmartBanner, position);
    banner->LoadAd({});
    engine.RunFor(0.3);
    EXPECT_FALSE(banner->IsShowing());
    // Brings the total to 0.6 seconds, past the load time of 0.5; the banner then appears without
    // a call to Show.
    engine.RunFor(0.3);
    ASSERT_TRUE(banner->IsShowing());
    const auto* strip = GameObject::Find("HouseBanner/Strip")->GetComponent<RectTransform>();
    EXPECT_EQ(strip->anchorMin, anchor);
    // With the pivot equal to the anchor, the strip's own corner or edge sits on the matching one
    // of the screen, so it does not hang over the side.
    EXPECT_EQ(strip->pivot, anchor);
    banner->Hide();
    EXPECT_FALSE(banner->IsShowing());
    // Hiding takes the strip out of the scene at once, with no frame in between.
    EXPECT_EQ(GameObject::Find("HouseBanner"), nullptr);
    banner->Show();
    EXPECT_TRUE(banner->IsShowing());
    banner->Destroy();
    engine.Step(1.0 / 60);
    EXPECT_EQ(GameObject::Find("HouseBanner"), nullptr);
  }
}

TEST_F(HouseAdsTest, ABannerHiddenBeforeItLoadedStaysHidden) {
  HouseAdNetwork network({.loadSeconds = 0.2});
  std::unique_ptr<BannerView> banner = network.CreateBanner("unit", AdSize::SmartBanner, AdPosition::Bottom);
  banner->LoadAd({});
  // Hiding while the load is under way has to be remembered, because a finished load would
  // otherwise show the banner.
  banner->Hide();
  engine.RunFor(0.5);
  EXPECT_FALSE(banner->IsShowing());
  EXPECT_EQ(GameObject::Find("HouseBanner"), nullptr);
}

TEST_F(HouseAdsTest, AnAdObjectDroppedWhileItsCardIsOpenReportsNothingAndTheCardStillCloses) {
  auto network = std::make_unique<HouseAdNetwork>(HouseAdSettings{.loadSeconds = 0});
  std::unique_ptr<InterstitialAd> ad = network->CreateInterstitial("unit");
  Events events;
  events.Watch(*ad);
  ad->LoadAd({});
  engine.Step(1.0 / 60);
  ad->Show();
  // The ad goes first and then its network, while the card is still on screen. The card must
  // therefore not depend on either to count its time or to close.
  ad.reset();
  network.reset();
  engine.RunFor(1.1);
  ASSERT_TRUE(ClickButton(kClose));
  engine.RunFrames(2);
  EXPECT_FALSE(CardOpen());
  // Even "opening" is missing: it had not been delivered when Show returned, and dropping the ad
  // dropped it too.
  EXPECT_EQ(events.seen, Seen{"loaded"});
}

}  // namespace
}  // namespace tiptoe
