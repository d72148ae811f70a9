// The main menu's panels, side drawers, switches, sliders, links and exit, clicked through the
// real scene.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

#include "audio/sound_manager.h"
#include "core/storage_keys.h"
#include "menu_fixture.h"
#include "menus/main_menu_handler.h"
#include "platform/application/application.h"
#include "platform/application/url_opener.h"
#include "platform/audio/audio_source.h"
#include "platform/frame/time.h"
#include "platform/tween/ease.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace tiptoe {
namespace {

// Base of all the menu tests. Its Open hides the one in MenuScenes, so a test that needs the
// menu's very first frame has to call MenuScenes::Open by its full name.
class MainMenu : public testing::MenuScenes {
 protected:
  void SetUp() override {
    MenuScenes::SetUp();
    // A stored name keeps the name panel closed when the menu starts.
    Prefs::SetString(StorageKeys::PlayerName, "Sam");
  }
  // Opens the menu and lets the backend's login and leaderboard answers arrive, since the menu
  // plays a click when the leaderboard becomes ready.
  void Open(std::string_view scene) {
    MenuScenes::Open(scene);
    Run(1.0);
  }
  // Dereferences Instance, so a menu must have been opened first.
  MainMenuHandler& Menu() { return *MainMenuHandler::Instance; }
  // The switch's sprite, also while its panel is closed.
  std::string Sprite(std::string_view path) {
    // Takes the button from the controller's field, and from the path only whether it contains
    // "Music"; any other path means the effects button.
    const Button* button = std::string_view(path).find("Music") != std::string_view::npos ? Menu().MusicButton.Get() : Menu().EffectsButton.Get();
    return button->gameObject()->GetComponent<Image>()->sprite;
  }
};

// The value `frames` frames after the click's frame: the tween starts in that frame and advances
// in it already.
float Expected(Ease ease, int frames, float seconds, float from, float to) {
  // For the settings panel after 6 frames the time is 7/60 s, about 0.117 of 0.5 s. OutQuad then
  // gives about 0.41 of the way from 0 to 1.
  return from + (to - from) * Evaluate(ease, static_cast<float>(frames + 1) / 60.0f, seconds);
}

// Opening and closing have their own length and ease, because they can differ: the name panel
// opens in 0.25 s and closes in 0.5 s.
struct PanelCase {
  const char* name;
  const char* openButton;
  const char* closeButton;
  const char* panel;
  float openSeconds;
  Ease openEase;
  float closeSeconds;
  Ease closeEase;
};
// gtest shows each case by its name rather than its bytes.
void PrintTo(const PanelCase& c, std::ostream* out) { *out << c.name; }

// Combines the menu fixture with the parameter, so each panel runs in a menu of its own.
class MenuPanel : public MainMenu, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(MenuPanel, OpensAndClosesWithItsDurationAndEaseAndClicksInTheFrameTheTweenStarts) {
  const PanelCase& c = GetParam();
  Open("MainMenu");
  ASSERT_FALSE(Active(c.panel));
  ASSERT_TRUE(ClickButton(c.openButton));
  EXPECT_TRUE(Active(c.panel));
  EXPECT_EQ(FreshClicks(), 1);
  // Counts frames instead of seconds, since Expected needs the exact number of steps after the
  // click.
  for (int frame = 1; frame <= 6; ++frame) engine.Step(kUiTestFrame);
  EXPECT_NEAR(WindowScale(c.panel), Expected(c.openEase, 6, c.openSeconds, 0, 1), 1e-3);
  // A full duration on top of the six frames surely passes the end, where the scale must be
  // exactly 1.
  Run(c.openSeconds);
  EXPECT_FLOAT_EQ(WindowScale(c.panel), 1);

  ASSERT_TRUE(ClickButton(c.closeButton));
  EXPECT_EQ(FreshClicks(), 1);
  for (int frame = 1; frame <= 6; ++frame) engine.Step(kUiTestFrame);
  // The same formula run from 1 down to 0. InBack first swings the other way, so the info panel's
  // window is slightly larger than 1 at this moment.
  EXPECT_NEAR(WindowScale(c.panel), Expected(c.closeEase, 6, c.closeSeconds, 1, 0), 1e-3);
  EXPECT_TRUE(Active(c.panel)) << "closed before its tween ended";
  // The panel is switched off only when its tween has ended, which is why it was still active
  // above.
  Run(c.closeSeconds);
  EXPECT_FALSE(Active(c.panel));
}

// The last argument turns each name into part of the test's name, so names must be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    EveryPanel, MenuPanel,
    ::testing::Values(
        PanelCase{"Settings", "Canvas/SettingsButton", "Canvas/SettingPanel/Window/SettingBackButton", "Canvas/SettingPanel",
                  0.5f, Ease::OutQuad, 0.5f, Ease::InBounce},
        PanelCase{"Info", "Canvas/InfoButton", "Canvas/InfoPannel/Window/InfoBackButton", "Canvas/InfoPannel", 0.25f,
                  Ease::OutQuad, 0.25f, Ease::InBack},
        PanelCase{"Leaderboard", "Canvas/LeaderboardButton", "Canvas/LeaderBoardPannel/Window/LeaderBoardBackButton",
                  "Canvas/LeaderBoardPannel", 0.5f, Ease::OutBounce, 0.5f, Ease::InBounce},
        PanelCase{"Exit", "Canvas/ExitButton", "Canvas/exitPanel/Window/NoButton", "Canvas/exitPanel", 0.5f, Ease::OutBounce,
                  0.5f, Ease::InBounce},
        PanelCase{"Name", "Canvas/NameRow/ChangeNameButton", "Canvas/ChangeNamePannel/Window/NameBackButton",
                  "Canvas/ChangeNamePannel", 0.25f, Ease::OutBounce, 0.5f, Ease::InBounce}),
    [](const auto& instance) { return std::string(instance.param.name); });

TEST_F(MainMenu, TheSettingsBackButtonShowsOnlyOnceThePanelIsFullyOpenAndGoesWithIt) {
  Open("MainMenu");
  const char* back = "Canvas/SettingPanel/Window/SettingBackButton";
  ASSERT_TRUE(ClickButton("Canvas/SettingsButton"));
  // The panel opens in 0.5 s: the button must still be hidden at 0.45 s and shown at 0.55 s.
  // Closing is checked at the same two moments.
  Run(0.45);
  EXPECT_FALSE(Active(back));
  Run(0.1);
  EXPECT_TRUE(Active(back));
  ASSERT_TRUE(ClickButton(back));
  Run(0.45);
  EXPECT_TRUE(Active("Canvas/SettingPanel"));
  Run(0.1);
  EXPECT_FALSE(Active("Canvas/SettingPanel"));
  // Reads the button's own flag. A check through the hierarchy could be false merely because the
  // panel above it is off.
  EXPECT_FALSE(Menu().SettingBackButton->activeSelf());
}

// One press on a drawer: pressed is the button that disappears, x is where the panel comes to
// rest, and revealed is the button that takes over when the slide is done.
struct DrawerCase {
  const char* name;
  const char* pressed;
  const char* panel;
  float x;
  const char* revealed;
};
void PrintTo(const DrawerCase& c, std::ostream* out) { *out << c.name; }

class SideDrawer : public MainMenu, public ::testing::WithParamInterface<DrawerCase> {};

TEST_P(SideDrawer, HidesThePressedButtonAtOnceSlidesForASecondThenShowsTheOtherOne) {
  const DrawerCase& c = GetParam();
  Open("MainMenu");
  // A closing case needs an open drawer. Its revealed button is the one that opens, so that is
  // pressed first and its slide of one second is waited out. The choice depends on "Close" being
  // part of the case's name.
  if (std::string_view(c.name).find("Close") != std::string_view::npos) {
    // Open the drawer first.
    const std::string open = std::string(c.revealed);
    ASSERT_TRUE(ClickButton(open));
    Run(1.1);
  }
  ASSERT_TRUE(ClickButton(c.pressed));
  EXPECT_FALSE(Active(c.pressed));
  EXPECT_FALSE(Active(c.revealed));
  EXPECT_EQ(FreshClicks(), 1);
  // Looks at 0.9 s and again at 1.05 s, on either side of the slide's end.
  Run(0.9);
  EXPECT_FALSE(Active(c.revealed));
  Run(0.15);
  EXPECT_TRUE(Active(c.revealed));
  EXPECT_FLOAT_EQ(Object(c.panel)->GetComponent<RectTransform>()->anchoredPosition.x, c.x);
}

// The two sides move in opposite directions. The left panel opens by going from -790 to -650, the
// right one by going from 742 to 615.
INSTANTIATE_TEST_SUITE_P(
    BothSides, SideDrawer,
    ::testing::Values(DrawerCase{"LeftOpen", "Canvas/LeftDock/LeftPanel/LeftOpenButtton", "Canvas/LeftDock/LeftPanel", -650,
                                 "Canvas/LeftDock/LeftPanel/LeftCloseButtton"},
                      DrawerCase{"LeftClose", "Canvas/LeftDock/LeftPanel/LeftCloseButtton", "Canvas/LeftDock/LeftPanel", -790,
                                 "Canvas/LeftDock/LeftPanel/LeftOpenButtton"},
                      DrawerCase{"RightOpen", "Canvas/RightDock/RightPanel/RightOpenButtton", "Canvas/RightDock/RightPanel", 615,
                                 "Canvas/RightDock/RightPanel/RightCloseButtton"},
                      DrawerCase{"RightClose", "Canvas/RightDock/RightPanel/RightCloseButtton", "Canvas/RightDock/RightPanel",
                                 742, "Canvas/RightDock/RightPanel/RightOpenButtton"}),
    [](const auto& instance) { return std::string(instance.param.name); });

TEST_F(MainMenu, TheFirstFrameResetsTimePulsesTitleAndPlayAndStartsTheMenuMusic) {
  Time::SetTimeScale(0.3f);  // as a catch leaves it
  // Calls the base's Open to skip the extra second, which would shift the pulses measured below.
  MenuScenes::Open("MainMenu");
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  EXPECT_EQ(Mixer().CountPlaying("MainMenuMusic"), 1);
  // Play shrinks to 0.95 in 0.75 s and is back at full size after 1.5 s. The logo is slower and is
  // read once the three runs add up to 4 s.
  Run(0.75);
  EXPECT_NEAR(Object("Canvas/PlayButton")->transform().localScale().x, 0.95f, 2e-3);
  Run(0.75);
  EXPECT_NEAR(Object("Canvas/PlayButton")->transform().localScale().x, 1.0f, 2e-3);
  Run(2.5);  // the logo at 4 s is at its smallest
  EXPECT_NEAR(Object("Canvas/Logo")->transform().localScale().x, 0.9f, 2e-3);
  EXPECT_FALSE(Active("Canvas/ChangeNamePannel")) << "a stored name asks for no name";
}

// The music flag decides which half of the sound manager a case reads and sets; the button path
// has to match it.
struct SwitchCase {
  const char* name;
  const char* button;
  bool music;
};
void PrintTo(const SwitchCase& c, std::ostream* out) { *out << c.name; }

class SoundSwitch : public MainMenu, public ::testing::WithParamInterface<SwitchCase> {
 protected:
  // Asks the sound manager and not the menu, so the tests compare the sprite with what is really
  // switched on.
  bool Enabled() { return GetParam().music ? SoundManager::Instance()->MusicEnabled() : SoundManager::Instance()->EffectsEnabled(); }
  void SetEnabled(bool on) {
    if (GetParam().music) SoundManager::Instance()->SetMusicEnabled(on);
    else SoundManager::Instance()->SetEffectsEnabled(on);
  }
};

TEST_P(SoundSwitch, ShowsWhatThePlayerHearsAndEveryPressFlipsIt) {
  const char* button = GetParam().button;
  // The state is set before the menu opens, so the first sprite check proves that the menu reads
  // it at start. The second pass opens the menu again from the opposite state.
  for (const bool startOn : {true, false}) {
    SCOPED_TRACE(startOn ? "switched on before the menu" : "switched off before the menu");
    SetEnabled(startOn);
    Open("MainMenu");
    // The sprites tell what the next press does: SwitchCheck (…Off) while on, SwitchCross (…On) while off.
    EXPECT_EQ(Sprite(button), startOn ? "SwitchCheck" : "SwitchCross");
    ASSERT_TRUE(ClickButton("Canvas/SettingsButton"));
    Run(0.6);
    ASSERT_TRUE(ClickButton(button));
    EXPECT_EQ(Enabled(), !startOn);
    EXPECT_EQ(Sprite(button), startOn ? "SwitchCross" : "SwitchCheck");
    EXPECT_EQ(FreshClicks(), 0) << "the switches do not click";
    // A second press must lead back to the starting state, so the button works in both directions
    // without the menu being reopened.
    ASSERT_TRUE(ClickButton(button));
    EXPECT_EQ(Enabled(), startOn);
    EXPECT_EQ(Sprite(button), startOn ? "SwitchCheck" : "SwitchCross");
  }
}

INSTANTIATE_TEST_SUITE_P(MusicAndEffects, SoundSwitch,
                         ::testing::Values(SwitchCase{"Music", "Canvas/SettingPanel/Window/MusicButton", true},
                                           SwitchCase{"Effects", "Canvas/SettingPanel/Window/EffectsButton", false}),
                         [](const auto& instance) { return std::string(instance.param.name); });

TEST_F(MainMenu, TheVolumeSlidersStartAtTheSoundManagersVolumesAndSetThem) {
  // Has to come before Open, because the slider takes its starting value from the sound manager
  // when the menu starts.
  SoundManager::Instance()->SetMusicVolume(0.25f);
  Open("MainMenu");
  EXPECT_FLOAT_EQ(Menu().MusicSlider->value, 0.25f);
  ASSERT_TRUE(ClickButton("Canvas/SettingsButton"));
  // The sliders sit in the settings panel, which must be fully open before they can be dragged to
  // a reliable position.
  Run(0.6);
  ASSERT_TRUE(DragSlider("Canvas/SettingPanel/Window/MusicSlider", 0.8f));
  ASSERT_TRUE(DragSlider("Canvas/SettingPanel/Window/EffectSlider", 0.5f));
  // A drag ends at a screen position, so the volume is compared with a small tolerance.
  EXPECT_NEAR(SoundManager::Instance()->_BGAudioSource->volume, 0.8f, 0.01f);
  EXPECT_NEAR(SoundManager::Instance()->_FGAudioSource->volume, 0.5f, 0.01f);
}

TEST_F(MainMenu, AddDiamondsReadsAndWritesTheConfiguredKeyAndShowsTheTotal) {
  Open("MainMenu");
  Menu().addDiamonds(5);
  // The default of -1 tells a key that was never written from one that holds 0.
  EXPECT_EQ(Prefs::GetInt(StorageKeys::Diamond, -1), 5);
  EXPECT_EQ(Object("Canvas/Diamonds/DiamondTxt")->GetComponent<Text>()->text, "5");
  Menu().addDiamonds(3);
  EXPECT_EQ(Menu().Pmoney, 8);
  // Changes the key while the menu is running. The next call must start from the 40 stored there
  // and give 42, not go on from the 8 held in Pmoney, and the old key must keep its 8.
  Menu().moneyPlayerprefs = "gems";
  Prefs::SetInt("gems", 40);
  Menu().addDiamonds(2);
  EXPECT_EQ(Prefs::GetInt("gems"), 42);
  EXPECT_EQ(Prefs::GetInt(StorageKeys::Diamond), 8);
  EXPECT_EQ(Object("Canvas/Diamonds/DiamondTxt")->GetComponent<Text>()->text, "42");
}

// Notes each address in place of opening it, and reports success. The list belongs to the test,
// because the opener itself is handed over to Application; the list must therefore outlive it.
class RecordingOpener : public UrlOpener {
 public:
  explicit RecordingOpener(std::vector<std::string>* opened) : opened_(opened) {}
  bool Open(const std::string& url) override {
    opened_->push_back(url);
    return true;
  }

 private:
  std::vector<std::string>* opened_;
};

TEST_F(MainMenu, LinksOpenThroughTheApplicationOnlyForWebAddressesAndOnlyRateClicks) {
  std::vector<std::string> opened;
  Application::SetUrlOpener(std::make_unique<RecordingOpener>(&opened));
  Open("MainMenu");
  // The fields are set once the menu exists, and the presses below must use these values.
  Menu().RateUsAndriod = "https://example.org/rate";
  Menu().MoreAppAndriod = "http://example.org/more";
  // Not a web address: the press must open nothing and log one error that names it.
  Menu().PrivacyPolicyLink = "file:///etc/passwd";
  // The link buttons are in the side drawers, so both are opened first and given time to finish
  // their one-second slide.
  ASSERT_TRUE(ClickButton("Canvas/RightDock/RightPanel/RightOpenButtton"));
  ASSERT_TRUE(ClickButton("Canvas/LeftDock/LeftPanel/LeftOpenButtton"));
  Run(1.1);
  ASSERT_TRUE(ClickButton("Canvas/RightDock/RightPanel/RateButton"));
  EXPECT_EQ(FreshClicks(), 1);
  ASSERT_TRUE(ClickButton("Canvas/LeftDock/LeftPanel/MoreGamesButton"));
  EXPECT_EQ(FreshClicks(), 0);
  ASSERT_TRUE(ClickButton("Canvas/LeftDock/LeftPanel/PrivacyButton"));
  EXPECT_EQ(FreshClicks(), 0);
  // Compares the whole list in order, so an extra, missing or repeated opening fails too.
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/rate", "http://example.org/more"}));
  EXPECT_EQ(log.CountContaining(LogLevel::Error, "file:///etc/passwd"), 1);
  // Takes the recorder out again before the list it points to goes out of scope.
  Application::SetUrlOpener(nullptr);
}

TEST_F(MainMenu, YesQuitsWithoutASound) {
  Open("MainMenu");
  ASSERT_TRUE(ClickButton("Canvas/ExitButton"));
  Run(0.6);
  Run(0.2);  // the opening click is over
  ASSERT_TRUE(ClickButton("Canvas/exitPanel/Window/YesButton"));
  // Quitting here only sets a state that can be read, so the test goes on and looks at sound and
  // scale afterwards.
  EXPECT_TRUE(Application::isQuitting());
  EXPECT_EQ(Clicks(), 0);
  EXPECT_FLOAT_EQ(WindowScale("Canvas/exitPanel"), 1) << "no closing tween";
}

TEST_F(MainMenu, TheLeaderboardOpensOnceTheBackendAnsweredAndShowsRowsOrSaysWhyThereAreNone) {
  Open("MainMenu");
  // The second that Open waits is enough for the backend's answer, which is what enables this
  // button.
  EXPECT_TRUE(Object("Canvas/LeaderboardButton")->GetComponent<Button>()->enabled());
  ASSERT_TRUE(ClickButton("Canvas/LeaderboardButton"));
  Run(0.6);
  const std::string rows = Object("Canvas/LeaderBoardPannel/Window/RankColumn")->GetComponent<Text>()->text;
  const std::string status = Object("Canvas/LeaderBoardPannel/Window/StatusText")->GetComponent<Text>()->text;
  // Exactly one of the two texts may be filled. Rows with an empty status pass, and so does a
  // status without rows; both empty or both filled fail. The test thus holds whichever answer the
  // backend gives.
  EXPECT_EQ(rows.empty(), !status.empty()) << "rows '" << rows << "', status '" << status << "'";
}

}  // namespace
}  // namespace tiptoe
