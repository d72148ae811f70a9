// What the menus ask of the online services: the banner and ad preloads, the interstitial when a
// level starts, the display name, and the leaderboard rows.

#include <gtest/gtest.h>

#include "core/game_data.h"
#include "core/game_manager.h"
#include "core/scene_names.h"
#include "core/storage_keys.h"
#include "menu_fixture.h"
#include "platform/frame/scene_manager.h"
#include "platform/services/ad_network.h"
#include "platform/services/unreachable_backend.h"
#include "menus/leaderboard_panel.h"
#include "menus/main_menu_handler.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "services/backend_manager.h"
#include "services/monetization_manager.h"

namespace tiptoe {
namespace {

// Checks what the menus send to the ad and backend services and what they show of the answers. A
// replacement ad service or backend is installed before the first scene opens, so that it is in
// place when the menu starts. ReturningPlayer also has to come before that, as a missing name
// opens the name panel. Time is then run so that answers can arrive, and the results are read from
// the log, the recorded requests and the texts on screen.
class MenuServicesTest : public testing::MenuScenes {
 protected:
  void ReturningPlayer(const char* name) {
    Prefs::SetString(StorageKeys::PlayerName, name);
    // The flag goes with the name: confirming a name in the menu stores both keys.
    Prefs::SetInt(StorageKeys::SetPlayerName, 1);
  }
  static std::string TextAt(std::string_view path) { return Object(path)->GetComponent<Text>()->text; }
};

TEST_F(MenuServicesTest, TheMenusFirstFrameShowsTheBannerAndPreloadsTheOtherAds) {
  ReturningPlayer("Sam");
  Open(SceneNames::MainMenu);
  ASSERT_NE(MonetizationManager::instance.Get(), nullptr);
  EXPECT_NE(MonetizationManager::instance->bannerAd, nullptr);
  EXPECT_NE(MonetizationManager::instance->interstitial, nullptr);
  EXPECT_EQ(log.Count(LogLevel::Info, "Banner Show Hona Chahia"), 1);
}

// A second ad service that always has an ad and notes what it was asked to show.
class ReadyVideoAds : public VideoAdService {
 public:
  // Services takes ownership of this object, so the requests go to a vector that belongs to the
  // test and stays readable.
  explicit ReadyVideoAds(std::vector<std::string>* shown) : shown_(shown) {}
  void Initialize(const std::string&) override {}
  bool IsInitialized() const override { return true; }
  bool IsReady(const std::string&) override { return true; }
  // The result callback is not called. The active scene is read during the request, so the entry
  // tells when the ad was asked for.
  void Show(const std::string& placementId, std::function<void(ShowResult)>) override {
    shown_->push_back(placementId + " in " + std::string(SceneManager::Get().ActiveSceneName()));
  }

 private:
  std::vector<std::string>* shown_;
};

TEST_F(MenuServicesTest, ALevelButtonAsksForAnInterstitialInTheFrameItRequestsTheLoadingScreen) {
  std::vector<std::string> shown;
  Services::InstallSecondAdService(std::make_unique<ReadyVideoAds>(&shown));
  ReturningPlayer("Sam");
  Open(SceneNames::MainMenu);
  Open(SceneNames::LevelSelection);
  ASSERT_TRUE(ClickButton("Canvas/Levels/Level1"));
  // LevelSelection as the recorded scene shows that the request came before the switch to the
  // loading screen.
  EXPECT_EQ(shown, std::vector<std::string>{" in LevelSelection"});
  EXPECT_TRUE(RunUntilScene(SceneNames::Loading, 2));
  EXPECT_EQ(shown.size(), 1u);
}

TEST_F(MenuServicesTest, AConfirmedNameIsPushedAsTheDisplayNameAndShowsOnTheLeaderboardAsTheOwnRow) {
  Open(SceneNames::MainMenu);
  Run(1);  // logged in
  ASSERT_TRUE(BackendManager::Instance && BackendManager::Instance->IsLogin);
  Object("Canvas/ChangeNamePannel/Window/NameField")->GetComponent<InputField>()->SetText("");
  ASSERT_TRUE(EnterText("Canvas/ChangeNamePannel/Window/NameField", "Sam"));
  ASSERT_TRUE(ClickButton("Canvas/ChangeNamePannel/Window/NameOkButton"));
  Run(0.5);
  EXPECT_TRUE(log.Has(LogLevel::Info, "Setting player display name"));
  EXPECT_EQ(log.CountContaining(LogLevel::Info, "DisPlay Name Updated Sucessfully"), 1);

  // The next start logs in with the name set and fetches a leaderboard that knows it.
  Open(SceneNames::MainMenu);
  // Asks for the rows again now that the name has been pushed; the texts below need an answer that
  // includes it.
  BackendManager::Instance->GetLeaderboard("TotalScore");
  Run(1);
  ASSERT_TRUE(ClickButton("Canvas/LeaderboardButton"));
  Run(0.6);
  // With a single row each column holds one entry; the own row is marked in both the name and the
  // rank column.
  EXPECT_EQ(TextAt("Canvas/LeaderBoardPannel/Window/NameColumn"), "Sam (you)");
  EXPECT_EQ(TextAt("Canvas/LeaderBoardPannel/Window/RankColumn"), "\u25B6 1");
  EXPECT_EQ(TextAt("Canvas/LeaderBoardPannel/Window/ScoreColumn"), "0");
  EXPECT_EQ(TextAt("Canvas/LeaderBoardPannel/Window/StatusText"), "");
}

TEST_F(MenuServicesTest, TheLeaderboardButtonWakesWhenRowsAreReadyWithAClick) {
  ReturningPlayer("Sam");
  MenuScenes::Open(SceneNames::MainMenu);
  const Button* button = MainMenuHandler::Instance->LeaderboardButton.Get();
  int clicksHeard = 0;
  // FreshClicks sees one frame only, so the clicks are added up frame by frame. The limit of 60
  // frames ends the loop if no rows ever come, and the assertion after it tells the two endings
  // apart.
  for (int frame = 0; frame < 60 && !BackendManager::Instance->IsLeaderboardReady(); ++frame) {
    EXPECT_FALSE(button->enabled()) << "enabled before any rows, frame " << frame;
    engine.Step(kUiTestFrame);
    clicksHeard += FreshClicks();
  }
  ASSERT_TRUE(BackendManager::Instance->IsLeaderboardReady());
  // One more frame lets the menu notice the rows and enable the button.
  engine.Step(kUiTestFrame);
  clicksHeard += FreshClicks();
  EXPECT_TRUE(button->enabled());
  EXPECT_EQ(clicksHeard, 1);
}

TEST_F(MenuServicesTest, WithTheBackendOutOfReachTheLeaderboardOpensAfterAWhileAndSaysSo) {
  Services::InstallBackend(std::make_unique<UnreachableBackend>("no network here"));
  ReturningPlayer("Sam");
  MenuScenes::Open(SceneNames::MainMenu);
  const Button* button = MainMenuHandler::Instance->LeaderboardButton.Get();
  // Stops half a second before the patience runs out; the next run ends half a second after it, so
  // the button must wake between the two.
  Run(LeaderboardPanel::kPatienceSeconds - 0.5);
  EXPECT_FALSE(button->enabled());
  Run(1);
  EXPECT_TRUE(button->enabled());
  EXPECT_EQ(FreshClicks(), 0) << "quietly";
  ASSERT_TRUE(ClickButton("Canvas/LeaderboardButton"));
  Run(0.6);
  EXPECT_EQ(TextAt("Canvas/LeaderBoardPannel/Window/StatusText"), "Scores can't be reached right now");
  EXPECT_EQ(TextAt("Canvas/LeaderBoardPannel/Window/RankColumn"), "");
}

}  // namespace
}  // namespace tiptoe
