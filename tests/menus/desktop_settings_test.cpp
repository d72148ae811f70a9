// The desktop settings of the settings panel: stored in the preferences at once, read back with
// the command line's values as defaults.

#include <gtest/gtest.h>

#include "core/storage_keys.h"
#include "menu_fixture.h"
#include "menus/desktop_settings_panel.h"
#include "platform/application/display_preferences.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace tiptoe {
namespace {

TEST(DisplayPreferencesStore, UnsetOrUnreadableValuesKeepTheDefaultsAndTheSensitivityIsClamped) {
  Engine engine;
  const DisplayPreferences defaults{1.5f, false, true, false};
  EXPECT_EQ(DisplayPreferences::Read(defaults), defaults);
  // Neither stored value may change the result: a word is no sensitivity, and 7 is no usable value
  // for a switch.
  Prefs::SetString(DisplayPreferences::kMouseSensitivity, "fast");
  Prefs::SetInt(DisplayPreferences::kVsync, 7);
  EXPECT_EQ(DisplayPreferences::Read(defaults), defaults);
  // Numbers outside the range are clamped to its nearer end, so "0" gives the minimum and "99" the
  // maximum, while "nan" falls back to the default of 1.5.
  const struct {
    const char* stored;
    float read;
  } sensitivities[] = {{"2.25", 2.25f}, {"0", DisplayPreferences::kMinSensitivity}, {"99", DisplayPreferences::kMaxSensitivity},
                       {"nan", 1.5f}, {"1.5x", 1.5f}};
  for (const auto& c : sensitivities) {
    Prefs::SetString(DisplayPreferences::kMouseSensitivity, c.stored);
    EXPECT_FLOAT_EQ(DisplayPreferences::Read(defaults).mouseSensitivity, c.read) << c.stored;
  }
  // Differs from the defaults in all four fields, so a field that is not written or not read back
  // makes the comparison fail.
  const DisplayPreferences chosen{0.75f, true, false, true};
  chosen.Write();
  EXPECT_EQ(DisplayPreferences::Read(defaults), chosen);
}

// Starts each test with the main menu open and its settings panel fully shown.
class DesktopSettings : public testing::MenuScenes {
 protected:
  void SetUp() override {
    MenuScenes::SetUp();
    // With a name stored, the menu does not open its name panel over the buttons.
    Prefs::SetString(StorageKeys::PlayerName, "Sam");
    Open("MainMenu");
    ASSERT_TRUE(ClickButton("Canvas/SettingsButton"));
    // Outlasts the settings panel's opening tween of 0.5 s.
    Run(0.6);
  }
  // The object and its Image must exist, since neither is checked before use.
  static std::string Sprite(const char* name) {
    return Object(std::string("Canvas/SettingPanel/Window/") + name)->GetComponent<Image>()->sprite;
  }
};

TEST_F(DesktopSettings, EachSwitchFlipsItsStoredValueAndShowsIt) {
  // Pointers to members let one loop read a different field of the preferences for each button.
  const struct {
    const char* button;
    bool DisplayPreferences::*value;
  } switches[] = {{"InvertLookButton", &DisplayPreferences::invertLook},
                  {"FullscreenButton", &DisplayPreferences::fullscreen},
                  {"VsyncButton", &DisplayPreferences::vsync}};
  for (const auto& s : switches) {
    SCOPED_TRACE(s.button);
    // Both reads pass the same defaults, so the flip is seen even when nothing was stored before
    // the press.
    const bool before = DisplayPreferences::Read({}).*s.value;
    EXPECT_EQ(Sprite(s.button), before ? "SwitchCheck" : "SwitchCross");
    ASSERT_TRUE(ClickButton(std::string("Canvas/SettingPanel/Window/") + s.button));
    EXPECT_EQ(DisplayPreferences::Read({}).*s.value, !before);
    EXPECT_EQ(Sprite(s.button), before ? "SwitchCross" : "SwitchCheck");
    EXPECT_EQ(FreshClicks(), 1);
  }
}

TEST_F(DesktopSettings, TheSensitivitySliderStoresItsValueAndShowsIt) {
  ASSERT_TRUE(DragSlider("Canvas/SettingPanel/Window/SensitivitySlider", 0.5f));
  const float stored = DisplayPreferences::Read({}).mouseSensitivity;
  // Half of the slider's way is expected to give about 2.55. The tolerance is there because a drag
  // ends at a position on the screen, not at an exact value.
  EXPECT_NEAR(stored, 2.55f, 0.03f);
  // Formats the stored value as the label does, two decimals and an x, so the text is compared
  // with what was really stored and not with 2.55.
  char shown[16];
  std::snprintf(shown, sizeof shown, "%.2fx", static_cast<double>(stored));
  EXPECT_EQ(Object("Canvas/SettingPanel/Window/SensitivityValue")->GetComponent<Text>()->text, shown);
  Open("MainMenu");  // the next start shows what was stored
  ASSERT_TRUE(ClickButton("Canvas/SettingsButton"));
  Run(0.6);
  EXPECT_NEAR(Object("Canvas/SettingPanel/Window/SensitivitySlider")->GetComponent<Slider>()->value, stored, 1e-4);
}

}  // namespace
}  // namespace tiptoe
