/*
 * Checks how MonetizationManager chooses between two ad services, pays rewards, loads the next ad
 * and keeps its banner. MonetizationTest installs counting fakes that write loads, readiness
 * questions and shows into one shared journal, so its tests can compare the exact order of calls.
 * HouseAdsFlowTest builds on that fixture with real house ads, lets engine time pass and clicks
 * the buttons on the card. The ad services go in before Make() creates the manager, because the
 * manager already talks to the second service while it is being added. Time moves only when a test
 * steps or runs the engine.
 */
#include "services/monetization_manager.h"

#include <gtest/gtest.h>

#include "platform/frame/engine.h"
#include "platform/log/debug_log.h"
#include "platform/objects/game_object.h"
#include "platform/services/house_ad_card.h"
#include "platform/services/house_ads.h"
#include "platform/services/no_ads.h"
#include "platform/services/services.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "testing/ui_test_driver.h"
#include "ui/ui_manager.h"

namespace tiptoe {
namespace {

using Journal = std::vector<std::string>;

// ---- Call-counting fakes: every question and show goes into one journal.

class CountingInterstitial : public InterstitialAd {
 public:
  CountingInterstitial(Journal& journal, bool& loaded) : journal_(journal), loaded_(loaded) {}
  void LoadAd(const AdRequest&) override { journal_.push_back("load first"); }
  // The interstitial and the rewarded video both write "L" and read the same flag, so a journal
  // tells when the first service was asked but not about which of its ads.
  bool IsLoaded() const override {
    journal_.push_back("L");
    return loaded_;
  }
  void Show() override { journal_.push_back("show first"); }
  void Destroy() override {}

 private:
  Journal& journal_;
  // Refers to the fixture's flag, so a test can change the answer after the ad has been created.
  bool& loaded_;
};

class CountingRewarded : public RewardBasedVideoAd {
 public:
  CountingRewarded(Journal& journal, bool& loaded) : journal_(journal), loaded_(loaded) {}
  void LoadAd(const AdRequest&, const std::string& unit) override { journal_.push_back("load rewarded " + unit); }
  bool IsLoaded() const override {
    journal_.push_back("L");
    return loaded_;
  }
  void Show() override { journal_.push_back("show first rewarded"); }

 private:
  Journal& journal_;
  bool& loaded_;
};

// Makes a new interstitial for each create call but keeps one rewarded video for its whole life,
// which is why a test can hold a reference to that video and raise events on it.
class CountingNetwork : public MobileAdNetwork {
 public:
  CountingNetwork(Journal& journal, bool& loaded) : journal_(journal), loaded_(loaded), rewarded_(journal, loaded) {}
  std::unique_ptr<BannerView> CreateBanner(const std::string&, AdSize, AdPosition position) override {
    positions.push_back(position);
    // Only the requested position matters to the tests, so the no-ads network supplies the banner.
    // The position goes into its own list and leaves the journal's order of questions alone.
    return NoAdNetwork().CreateBanner("", AdSize::SmartBanner, position);
  }
  std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& unit) override {
    journal_.push_back("create interstitial " + unit);
    return std::make_unique<CountingInterstitial>(journal_, loaded_);
  }
  RewardBasedVideoAd& RewardedVideo() override { return rewarded_; }
  std::vector<AdPosition> positions;

 private:
  Journal& journal_;
  bool& loaded_;
  CountingRewarded rewarded_;
};

// Plays the second service. Its readiness question is journalled as "R", against the first
// service's "L".
class CountingVideo : public VideoAdService {
 public:
  CountingVideo(Journal& journal, bool& ready) : journal_(journal), ready_(ready) {}
  void Initialize(const std::string& gameId) override { journal_.push_back("init " + gameId); }
  bool IsInitialized() const override { return true; }
  bool IsReady(const std::string&) override {
    journal_.push_back("R");
    return ready_;
  }
  void Show(const std::string& placement, std::function<void(ShowResult)> result) override {
    journal_.push_back("show second " + placement);
    // The callback is kept rather than called, so a show on this fake reports no result and pays
    // nothing by itself.
    lastResult = std::move(result);
  }
  std::function<void(ShowResult)> lastResult;

 private:
  Journal& journal_;
  bool& ready_;
};

class MonetizationTest : public ::testing::Test {
 protected:
  // The constructor body runs after the members are built, so the ids are set inside the scope
  // that the services member has opened.
  MonetizationTest() { Services::SetAdsConfig({.interstitialAdId = "inter-unit", .bannerAdId = "banner-unit",
                                               .rewardedAdId = "rewarded-unit", .secondServiceGameId = "game-7"}); }

  MonetizationManager* Make() {
    return GameObject::Create("Ads")->AddComponent<MonetizationManager>();
  }
  void InstallCounting() {
    auto network = std::make_unique<CountingNetwork>(journal, firstLoaded);
    // The raw pointer is taken before the move, which leaves the unique_ptr empty. Services owns
    // the fake from then on, so the pointer is good only while that network stays installed.
    counting = network.get();
    Services::InstallFirstAdNetwork(std::move(network));
    auto video = std::make_unique<CountingVideo>(journal, secondReady);
    countingVideo = video.get();
    Services::InstallSecondAdService(std::move(video));
  }
  // A HUD that takes rewards: a UI manager that never starts (it needs a whole level for that).
  int* Hud() {
    auto* hud = GameObject::Create("HUD")->AddComponent<UIManager>();
    hud->SetEnabled(false);
    auto rewards = std::make_shared<int>(0);
    hud->OnWatchVideoSuccessfully.AddListener([rewards] { ++*rewards; });
    // The fixture shares ownership of the counter, so the returned pointer stays valid after a
    // scene change has destroyed the HUD and its listener.
    hudRewards_.push_back(rewards);
    return rewards.get();
  }
  Journal Infos() const {
    Journal lines;
    for (const LogLine& line : log.Lines())
      if (line.level == LogLevel::Info) lines.push_back(line.text);
    return lines;
  }

  ScopedServices services;
  Engine engine;
  LogCapture log;
  Journal journal;
  bool firstLoaded = false, secondReady = false;
  CountingNetwork* counting = nullptr;
  CountingVideo* countingVideo = nullptr;
  std::vector<std::shared_ptr<int>> hudRewards_;
};

TEST_F(MonetizationTest, TheInterstitialMediationAsksInItsOrderAndShowsFromTheRightService) {
  struct Row {
    bool ready, loaded;
    Journal asked;
    bool logged;
  };
  // The journals fit three conditions tried in turn, each stopping at its first false part: ready
  // and not loaded, loaded and not ready, ready and loaded. With both true that gives R L, then L
  // R, then R L, and the first service shows. With neither it gives R, L, R and no show. The log
  // line belongs only to the case where the first service alone has an ad.
  const std::vector<Row> rows = {
      {true, false, {"R", "L", "show second "}, false},
      {false, true, {"R", "L", "R", "show first"}, true},
      {true, true, {"R", "L", "L", "R", "R", "L", "show first"}, false},
      {false, false, {"R", "L", "R"}, false},
  };
  InstallCounting();
  MonetizationManager* ads = Make();
  engine.Step(1.0 / 60);
  ads->LoadInterstitial();
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string("ready ") + (row.ready ? "yes" : "no") + ", loaded " + (row.loaded ? "yes" : "no"));
    secondReady = row.ready;
    firstLoaded = row.loaded;
    // Drops the entries of the setup, of LoadInterstitial and of earlier rows, so that each row
    // compares only its own questions.
    journal.clear();
    log.Clear();
    ads->ShowInterstitialMediation();
    EXPECT_EQ(journal, row.asked) << "and no load is started";
    EXPECT_EQ(Infos(), row.logged ? Journal{"SHOW AD XXX"} : Journal{});
  }
}

TEST_F(MonetizationTest, TheRewardedMediationAsksInItsOrderAndPrefersTheSecondService) {
  struct Row {
    bool ready, loaded;
    Journal asked;
    bool logged;
  };
  // Here the last condition asks "L" before "R", and a show on the second service is preceded by
  // one more "R". With both true that reads R L, L R, L R, R and then the show. With neither, the
  // two middle questions are both "L" and stop at once, giving R, L, L.
  const std::vector<Row> rows = {
      {true, false, {"R", "L", "R", "show second rewardedVideo"}, false},
      {false, true, {"R", "L", "R", "show first rewarded"}, true},
      {true, true, {"R", "L", "L", "R", "L", "R", "R", "show second rewardedVideo"}, false},
      {false, false, {"R", "L", "L"}, false},
  };
  InstallCounting();
  MonetizationManager* ads = Make();
  engine.Step(1.0 / 60);
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string("ready ") + (row.ready ? "yes" : "no") + ", loaded " + (row.loaded ? "yes" : "no"));
    secondReady = row.ready;
    firstLoaded = row.loaded;
    journal.clear();
    log.Clear();
    ads->ShowRewardedVideoMediation();
    EXPECT_EQ(journal, row.asked);
    EXPECT_EQ(Infos(), row.logged ? Journal{"SHOW AD XXX"} : Journal{});
  }
}

TEST_F(MonetizationTest, TheManagerReadsItsIdsFromTheSettingsAndStartsTheSecondService) {
  InstallCounting();
  MonetizationManager* ads = Make();
  EXPECT_EQ(ads->InterstitialAdID, "inter-unit");
  EXPECT_EQ(ads->BannerAdID, "banner-unit");
  // No frame has run yet, so reading the ids and initializing the second service both happen while
  // the component is being added.
  EXPECT_EQ(journal, Journal{"init game-7"});
  engine.Step(1.0 / 60);
  journal.clear();
  ads->LoadInterstitial();
  ads->LoadRewardedVideoAD();
  // The extra parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ(journal, (Journal{"create interstitial inter-unit", "load first", "load rewarded rewarded-unit"}));
}

TEST_F(MonetizationTest, EachRewardedVideoEventIsLoggedAndTheRewardIsPaidOnceThenTheNextLoads) {
  InstallCounting();
  int* rewards = Hud();
  MonetizationManager* ads = Make();
  engine.Step(1.0 / 60);
  RewardBasedVideoAd& video = counting->RewardedVideo();
  // The manager has to hold this very object, or the events raised below would not reach its
  // handlers.
  ASSERT_EQ(ads->rewardBasedVideoAd, &video);
  journal.clear();
  video.OnAdLoaded();
  video.OnAdFailedToLoad("No fill");
  video.OnAdOpening();
  video.OnAdStarted();
  video.OnAdRewarded({"ExtraTime", 1});
  video.OnAdClosed();
  video.OnAdLeavingApplication();
  EXPECT_EQ(Infos(), (Journal{"HandleRewardBasedVideoLoaded event received",
                              "HandleRewardBasedVideoFailedToLoad event received with message: No fill",
                              "HandleRewardBasedVideoOpened event received", "HandleRewardBasedVideoStarted event received",
                              "HandleRewardBasedVideoRewarded event received for 1 ExtraTime",
                              "HandleRewardBasedVideoClosed event received",
                              "HandleRewardBasedVideoLeftApplication event received"}));
  EXPECT_EQ(*rewards, 1);
  // The journal was cleared before the events, so this is the only load that all seven of them
  // caused, the failed load included.
  EXPECT_EQ(journal, Journal{"load rewarded rewarded-unit"});
}

// ---- Real house ads

class HouseAdsFlowTest : public MonetizationTest {
 protected:
  void InstallHouse(HouseAdSettings first, HouseAdSettings second) {
    Services::InstallFirstAdNetwork(std::make_unique<HouseAdNetwork>(first));
    // The Journal here is just a list of strings, the placement names given to the service.
    // "rewardedVideo" is the one the rewarded mediation shows.
    Services::InstallSecondAdService(std::make_unique<HouseVideoAds>(second, Journal{"", "rewardedVideo"}));
  }
};

TEST_F(HouseAdsFlowTest, ARewardedVideoPaysOnlyWhenWatchedToTheEnd) {
  struct Case {
    const char* how;
    HouseAdSettings second;
    double watch;
    const char* button;
    int rewards;
    LogLevel level;
    const char* line;
  };
  // The watch time decides which button is pressed: after 5.1 seconds the card is closed, after
  // 1.0 second it is skipped. A failed show puts up no card, so its button is null and nothing is
  // clicked.
  const std::vector<Case> cases = {
      {"finished", {.loadSeconds = 0}, 5.1, "HouseAd/Card/Close", 1, LogLevel::Info, "The ad was successfully shown."},
      {"skipped", {.loadSeconds = 0}, 1.0, "HouseAd/Card/Skip", 0, LogLevel::Info,
       "The ad was skipped before reaching the end."},
      {"failed", {.loadSeconds = 0, .failsToShow = true}, 0, nullptr, 0, LogLevel::Error, "The ad failed to be shown."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    ScopedServices fresh;
    // The first service never fills, which leaves the second as the only one the mediation can
    // show.
    InstallHouse({.fills = false, .loadSeconds = 0}, c.second);
    LogCapture lines;
    int* rewards = Hud();
    MonetizationManager* ads = Make();
    engine.RunFrames(2);
    ads->ShowRewardedVideoMediation();
    engine.RunFor(c.watch);
    if (c.button) {
      ASSERT_TRUE(ClickButton(c.button));
    }
    engine.RunFrames(3);
    EXPECT_EQ(lines.Count(c.level, c.line), 1);
    EXPECT_EQ(*rewards, c.rewards);
    EXPECT_EQ(GameObject::Find("HouseAd"), nullptr);
    // The next case starts a run's managers afresh.
    Object::Destroy(ads->gameObject());
    Object::Destroy(GameObject::Find("HUD"));
    // Lets the destruction finish while this case's services are still installed, since fresh goes
    // out of scope only after this frame. The next Make() then does not meet the old manager.
    engine.Step(1.0 / 60);
  }
}

TEST_F(HouseAdsFlowTest, TheFirstServicesRewardedVideoPaysThroughItsRewardedEvent) {
  // With nothing to offer from the second service, the mediation takes the branch for the first
  // service alone, which is the one that logs its show.
  InstallHouse({.loadSeconds = 0}, {.fills = false, .loadSeconds = 0});
  int* rewards = Hud();
  MonetizationManager* ads = Make();
  engine.Step(1.0 / 60);
  ads->LoadRewardedVideoAD();
  engine.RunFrames(2);
  ads->ShowRewardedVideoMediation();
  EXPECT_EQ(log.Count(LogLevel::Info, "SHOW AD XXX"), 1);
  engine.RunFor(5.2);
  EXPECT_EQ(*rewards, 1) << "paid when the countdown ends";
  ASSERT_TRUE(ClickButton("HouseAd/Card/Close"));
  engine.RunFrames(3);
  EXPECT_EQ(log.Count(LogLevel::Info, "HandleRewardBasedVideoClosed event received"), 1);
  // One load was asked for above and the other followed the close. The reward stays at 1 below, so
  // closing the card does not pay a second time.
  EXPECT_EQ(log.Count(LogLevel::Info, "HandleRewardBasedVideoLoaded event received"), 2) << "the next one loads";
  EXPECT_EQ(*rewards, 1);
}

TEST_F(HouseAdsFlowTest, ClosingAnInterstitialStartsLoadingTheNextAtOnce) {
  InstallHouse({.loadSeconds = 0.5}, {.fills = false});
  MonetizationManager* ads = Make();
  engine.Step(1.0 / 60);
  ads->LoadInterstitial();
  engine.RunFor(0.6);
  ASSERT_TRUE(ads->interstitial->IsLoaded());
  ads->ShowInterstitialMediation();
  EXPECT_EQ(log.Count(LogLevel::Info, "SHOW AD XXX"), 1);
  // Showing uses the ad up at once, while its card is still on screen.
  EXPECT_FALSE(ads->interstitial->IsLoaded());
  engine.RunFor(1.1);
  ASSERT_TRUE(ClickButton("HouseAd/Card/Close"));
  engine.RunFrames(2);
  InterstitialAd* next = ads->interstitial.get();
  // Two frames are far less than the 0.5 second load time, so the new ad must still be loading.
  // After another 0.6 second it is ready.
  EXPECT_FALSE(next->IsLoaded());
  engine.RunFor(0.6);
  EXPECT_TRUE(next->IsLoaded());
  // The same object as just after the close, so the load that finished is the one started then and
  // no later one replaced it.
  EXPECT_EQ(ads->interstitial.get(), next);
}

TEST_F(HouseAdsFlowTest, ARewardThatArrivesAfterTheLevelIsGoneIsDroppedAndOnlyOneManagerPays) {
  InstallHouse({.fills = false, .loadSeconds = 0}, {.loadSeconds = 0});
  int* rewards = nullptr;
  engine.scenes().Register("MainMenu", [this] { Make(); });
  engine.scenes().Register("GamePlay", [this, &rewards] { rewards = Hud(); });
  engine.scenes().LoadScene("MainMenu");
  engine.Step(1.0 / 60);
  engine.scenes().LoadScene("MainMenu");  // a second menu brings a second manager
  engine.RunFrames(2);
  engine.scenes().LoadScene("GamePlay");
  engine.RunFrames(2);
  // The manager outlives its scene, and the second menu's manager has given way. Later steps go
  // through instance because a pointer from Make() might be to the one that was dropped.
  ASSERT_EQ(Object::FindObjectsOfType<MonetizationManager>().size(), 1u);

  MonetizationManager::instance->ShowRewardedVideoMediation();
  engine.RunFor(5.1);
  ASSERT_TRUE(ClickButton("HouseAd/Card/Close"));
  engine.RunFrames(2);
  EXPECT_EQ(*rewards, 1);

  // Gives the second service time to have its next video ready before it is shown again.
  engine.RunFor(0.2);
  MonetizationManager::instance->ShowRewardedVideoMediation();
  engine.RunFor(5.1);
  engine.scenes().LoadScene("MainMenu");  // the level is left while the card is up
  engine.RunFrames(2);
  // The card survives the scene change, so its result arrives when the HUD that would count the
  // reward is gone.
  ASSERT_TRUE(ClickButton("HouseAd/Card/Close"));
  engine.RunFrames(2);
  // The menu has just built another manager, so a count of one also shows that a single manager
  // handled the result.
  EXPECT_EQ(log.Count(LogLevel::Info, "A rewarded video finished with no level running; its reward is dropped"), 1);
}

// The menus' and the HUD's calls, as their first frames make them.
class BannerMenuCalls : public Component {
 public:
  static constexpr const char* kTypeName = "BannerMenuCalls";
  void Start() override {
    MonetizationManager& ads = *MonetizationManager::instance;
    // The position has to be assigned before the banner is shown, since showing uses the assigned
    // value and not BannerAdPosition itself.
    ads.AssignBannerPoitions();
    ads.showBannerAd();
    ads.LoadInterstitial();
    ads.LoadRewardedVideoAD();
  }
};

class BannerHudCalls : public Component {
 public:
  static constexpr const char* kTypeName = "BannerHudCalls";
  void Start() override { MonetizationManager::instance->HideBannerAd(); }
};

TEST_F(HouseAdsFlowTest, OneBannerAtMostThroughMenuLevelsBackGameplayAndRestart) {
  InstallHouse({.loadSeconds = 0}, {.loadSeconds = 0});
  engine.scenes().Register("MainMenu", [this] {
    Make()->BannerAdPosition = BannerAdPos::TopLeft;
    GameObject::Create("Menu")->AddComponent<BannerMenuCalls>();
  });
  engine.scenes().Register("LevelSelection", [] {});
  engine.scenes().Register("GamePlay", [] { GameObject::Create("HUD")->AddComponent<BannerHudCalls>(); });
  auto banners = [] {
    int n = 0;
    for (Canvas* canvas : Object::FindObjectsOfType<Canvas>())
      n += canvas->gameObject()->name() == HouseAdNetwork::kBannerObjectName && !canvas->gameObject()->IsDestroying();
    return n;
  };
  // The banner stays up in LevelSelection, and returning to the menu shows it again without adding
  // a second. GamePlay hides it, and loading GamePlay twice in a row covers a restart, where there
  // is no banner left to hide.
  const std::vector<std::pair<const char*, int>> flow = {{"MainMenu", 1},       {"LevelSelection", 1}, {"MainMenu", 1},
                                                         {"LevelSelection", 1}, {"GamePlay", 0},       {"GamePlay", 0},
                                                         {"MainMenu", 1}};
  for (const auto& [scene, expected] : flow) {
    engine.scenes().LoadScene(scene);
    engine.RunFrames(3);
    EXPECT_EQ(banners(), expected) << scene;
  }
  const auto* strip = GameObject::Find("HouseBanner/Strip")->GetComponent<RectTransform>();
  EXPECT_EQ(strip->anchorMin, (Vector2{0, 1})) << "TopLeft puts the banner in the top-left corner";
}

TEST_F(MonetizationTest, HidingWithNoBannerDoesNothingAndEveryPositionMapsToItsOwn) {
  InstallCounting();
  MonetizationManager* ads = Make();
  ads->HideBannerAd();
  // TopRight has to stay last: the check on an unlisted value below expects the position that this
  // loop assigned last.
  const std::vector<std::pair<BannerAdPos, AdPosition>> positions = {
      {BannerAdPos::Bottom, AdPosition::Bottom},         {BannerAdPos::BottomLeft, AdPosition::BottomLeft},
      {BannerAdPos::BottomRight, AdPosition::BottomRight}, {BannerAdPos::Center, AdPosition::Center},
      {BannerAdPos::Top, AdPosition::Top},               {BannerAdPos::TopLeft, AdPosition::TopLeft},
      {BannerAdPos::TopRight, AdPosition::TopRight}};
  for (const auto& [pos, expected] : positions) {
    ads->BannerAdPosition = pos;
    ads->AssignBannerPoitions();
    ads->showBannerAd();
    EXPECT_EQ(counting->positions.back(), expected);
  }
  ads->BannerAdPosition = static_cast<BannerAdPos>(9);
  ads->AssignBannerPoitions();
  EXPECT_EQ(ads->BannerAdPOSITIONS, AdPosition::TopRight) << "a value outside the list leaves the position";
  // One line for each of the seven shows in the loop. The unlisted value is only assigned, not
  // shown, so it adds none.
  EXPECT_EQ(log.Count(LogLevel::Info, "Banner Show Hona Chahia"), 7);
}

}  // namespace
}  // namespace tiptoe
