// The player's name: asked for on the first start, checked, kept, and not asked again.

#include <gtest/gtest.h>

#include "core/game_data.h"
#include "core/storage_keys.h"
#include "menu_fixture.h"
#include "menus/main_menu_handler.h"
#include "menus/player_name.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"

namespace tiptoe {
namespace {

// Checks the rule for player names by itself and then its use in the main menu's name panel. The
// table gives PlayerName::Check a typed text and expects a verdict and the name kept, which is
// empty for a refused one. The NameEntry tests open the menu with no stored name, so the panel
// opens by itself, then type into the field and confirm or go back. They check the store, the
// label and the time the panel takes to close.
struct NameCase {
  const char* typed;
  PlayerName::Verdict verdict;
  const char* kept;
};

TEST(PlayerNameCheck, TrimsBlanksRefusesEmptyAndControlCharactersAndCutsToTwentyFive) {
  using V = PlayerName::Verdict;
  // Blanks include the no-break space, C2 A0 in UTF-8. The limit counts characters, not bytes: 25
  // times é takes 50 bytes and is kept whole. Trimming also follows the cut: in the last row 24
  // letters and a blank fill the 25 places, and the blank now at the end goes, leaving 24.
  const NameCase cases[] = {
      {"Sam", V::Accepted, "Sam"},
      {"  Sam Vos \t", V::Accepted, "Sam Vos"},
      {"\xC2\xA0Zoë\xC2\xA0", V::Accepted, "Zoë"},
      {"", V::Empty, ""},
      {" ", V::Empty, ""},
      {" \t \xC2\xA0", V::Empty, ""},
      {"Sam\nDrop", V::ControlCharacter, ""},
      {"Sam\x1B[31m", V::ControlCharacter, ""},
      {"Sam\xC2\x85", V::ControlCharacter, ""},
      {"Sam\xFF", V::NotText, ""},
      {"abcdefghijklmnopqrstuvwxyz0123", V::Accepted, "abcdefghijklmnopqrstuvwxy"},
      {"ééééééééééééééééééééééééééé", V::Accepted, "ééééééééééééééééééééééééé"},
      {"abcdefghijklmnopqrstuvwx yz", V::Accepted, "abcdefghijklmnopqrstuvwx"},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.typed);
    const PlayerName::Checked checked = PlayerName::Check(c.typed);
    EXPECT_EQ(checked.verdict, c.verdict);
    EXPECT_EQ(checked.name, c.kept);
    EXPECT_EQ(PlayerName::WarningFor(checked.verdict).empty(), c.verdict == V::Accepted);
  }
}

class NameEntry : public testing::MenuScenes {
 protected:
  static constexpr const char* kField = "Canvas/ChangeNamePannel/Window/NameField";
  static constexpr const char* kOk = "Canvas/ChangeNamePannel/Window/NameOkButton";
  static constexpr const char* kPanel = "Canvas/ChangeNamePannel";
  static constexpr const char* kWarning = "Canvas/ChangeNamePannel/Window/WarningText";

  // Opens the menu and lets the backend's answers (and the leaderboard's ready click) arrive.
  void Open(std::string_view scene) {
    MenuScenes::Open(scene);
    Run(1.0);
  }
  MainMenuHandler& Menu() { return *MainMenuHandler::Instance; }
  std::string Label() { return Menu().getname->text; }
  // Empties the field first, so nothing left from an earlier entry is mixed into the new one.
  void Type(const char* text) {
    Object(kField)->GetComponent<InputField>()->SetText("");
    ASSERT_TRUE(EnterText(kField, text));
  }
};

TEST_F(NameEntry, AFirstStartAsksForANameRefusesAnEmptyOneAndKeepsAGoodOneForTheNextStart) {
  Open("MainMenu");
  Run(0.3);
  ASSERT_TRUE(Active(kPanel));
  EXPECT_FLOAT_EQ(WindowScale(kPanel), 1);

  for (const char* refused : {"", "   "}) {
    Type(refused);
    ASSERT_TRUE(ClickButton(kOk));
    // Longer than the closing tween of 0.25 s, so a panel that is still active was really kept
    // open.
    Run(0.5);
    EXPECT_TRUE(Active(kPanel)) << "'" << refused << "'";
    EXPECT_TRUE(Active(kWarning));
    EXPECT_FALSE(Prefs::HasKey(StorageKeys::PlayerName));
  }

  Type("  Sam ");
  ASSERT_TRUE(ClickButton(kOk));
  EXPECT_FALSE(Active(kWarning));
  // The name is stored, trimmed, at the click itself and not when the panel has closed.
  EXPECT_EQ(Prefs::GetString(StorageKeys::PlayerName), "Sam");
  EXPECT_EQ(Prefs::GetInt(StorageKeys::SetPlayerName), 1);
  EXPECT_EQ(Label(), "Sam");
  EXPECT_EQ(Object(kField)->GetComponent<InputField>()->text, "Sam");
  ASSERT_NE(Menu().Gdata, nullptr);
  EXPECT_EQ(Menu().Gdata->PlayerName, "Sam");
  EXPECT_TRUE(Menu().Gdata->SetPlayerName);
  Run(0.2);
  EXPECT_TRUE(Active(kPanel)) << "closes with its 0.25 s tween";
  Run(0.1);
  EXPECT_FALSE(Active(kPanel));

  Open("MainMenu");  // the next start
  Run(0.3);
  EXPECT_FALSE(Active(kPanel));
  EXPECT_EQ(Label(), "Sam");
}

TEST_F(NameEntry, TheFieldTakesAtMostTwentyFiveCharactersAndDropsControlCharacters) {
  Open("MainMenu");
  Run(0.3);
  Type("Sam\tthe quiet burglar of Elm Street");
  // The tab is dropped without using up one of the 25 places, so the text runs up to the E of Elm.
  EXPECT_EQ(Object(kField)->GetComponent<InputField>()->text, "Samthe quiet burglar of E");
}

TEST_F(NameEntry, TheMenusOwnConfirmLogsItsChecksAndKeepsTheNameTheSameWay) {
  Open("MainMenu");
  Run(0.3);
  Menu().setname->SetText(" ");
  Menu().GetName();
  EXPECT_TRUE(log.Has(LogLevel::Info, "STRING IS...."));
  EXPECT_TRUE(log.Has(LogLevel::Info, "Empty String"));
  EXPECT_FALSE(log.Has(LogLevel::Info, "not Empty"));
  EXPECT_EQ(Label(), "");
  Run(0.6);
  EXPECT_TRUE(Active(kPanel));
  EXPECT_FALSE(Prefs::HasKey(StorageKeys::PlayerName));

  // Without this, lines logged for the blank name could satisfy the checks for the second one.
  log.Clear();
  Menu().setname->SetText("Ada");
  Menu().GetName();
  EXPECT_TRUE(log.Has(LogLevel::Info, "STRING IS....Ada"));
  EXPECT_TRUE(log.Has(LogLevel::Info, "not Empty"));
  EXPECT_EQ(Menu().userName, "Ada");
  EXPECT_EQ(Label(), "Ada");
  EXPECT_EQ(Prefs::GetString(StorageKeys::PlayerName), "Ada");
  EXPECT_EQ(Prefs::GetInt(StorageKeys::SetPlayerName), 1);
  EXPECT_EQ(FreshClicks(), 1);
  // This way of confirming closes in 0.5 s, against 0.25 s for the Ok button, so it is probed at
  // 0.45 s and 0.55 s.
  Run(0.45);
  EXPECT_TRUE(Active(kPanel));
  Run(0.1);
  EXPECT_FALSE(Active(kPanel));
}

TEST_F(NameEntry, BackClosesThePanelWithoutKeepingAnything) {
  Open("MainMenu");
  Run(0.3);
  Type("Bo");
  ASSERT_TRUE(ClickButton("Canvas/ChangeNamePannel/Window/NameBackButton"));
  EXPECT_EQ(FreshClicks(), 1);
  Run(0.55);
  EXPECT_FALSE(Active(kPanel));
  EXPECT_FALSE(Prefs::HasKey(StorageKeys::PlayerName));
  EXPECT_EQ(Label(), "");
}

}  // namespace
}  // namespace tiptoe
