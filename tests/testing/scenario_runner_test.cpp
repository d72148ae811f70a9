// The runner on the real game: a failed check names the script's line, what it expected and what
// it found; an object that is not there lists the nearest names; a recorded run plays back to the
// same final state.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/log/debug_log.h"
#include "testing/game_run.h"
#include "testing/recording.h"
#include "testing/replay.h"
#include "testing/scenario_runner.h"
#include "testing/state_hash.h"

namespace tiptoe {
namespace {

// Parses a script under the name t.play, which begins the failure messages, and runs it on the
// real game. Pass only text that parses: the result is dereferenced straight after the check, and
// a fatal ASSERT cannot stand in a function that returns a value.
ScenarioResult Play(const std::string& text, const ScenarioOptions& options = {}) {
  auto parsed = ParseScript(text, "t.play");
  EXPECT_TRUE(parsed.ok());
  return RunScenario(*parsed, options);
}

// Runs each check against a fresh start of the main menu where no name is stored. The whole
// message is compared, so the wording of expected and found is fixed here too.
TEST(ScenarioRunner, AFailedCheckNamesTheLineWhatWasExpectedAndWhatWasFound) {
  const struct {
    const char* check;
    const char* failure;
  } cases[] = {
      {"expect-scene LevelSelection", "t.play:4: expect-scene: expected scene LevelSelection, found scene MainMenu"},
      {"expect-text WarningText \"Hello\"", "t.play:4: expect-text: expected \"Hello\", found \"Please type a name\""},
      {"expect-active ChangeNamePannel false",
       "t.play:4: expect-active: expected 'Canvas/ChangeNamePannel' inactive, found it active"},
      {"expect GameData.LevelCompleted 2", "t.play:4: expect: expected GameData.LevelCompleted 2, found GameData.LevelCompleted 0"},
      {"expect-pref playerName Sam", "t.play:4: expect-pref: expected playerName = Sam, found no stored value playerName"},
      {"expect-time-scale 0", "t.play:4: expect-time-scale: expected time scale 0, found time scale 1"},
      {"until-scene GamePlay 0.5", "t.play:4: until-scene: expected scene GamePlay within 0.5 s, found scene MainMenu"},
      {"until GameData.LevelCompleted 2 0.5",
       "t.play:4: until: expected GameData.LevelCompleted 2 within 0.5 s, found GameData.LevelCompleted 0"},
  };
  for (const auto& c : cases) {
    ScenarioResult r = Play(std::string("start MainMenu\nwait 1\n# the check\n") + c.check + "\n");
    EXPECT_FALSE(r.passed) << c.check;
    EXPECT_EQ(r.failure, c.failure);
  }
}

// Covers commands that cannot be carried out, as opposed to checks that find a wrong value.
// Prefixes and fragments are matched where the message goes on with lists or details.
TEST(ScenarioRunner, AnUnknownObjectABadSettingOrACommandBeforeStartIsNamedWithItsLine) {
  ScenarioResult unknown = Play("start MainMenu\nwait 0.5\nclick PlayButon\n");
  EXPECT_THAT(unknown.failure, ::testing::StartsWith("t.play:3: click: no object 'PlayButon' in the loaded scenes (nearest: PlayButton"));
  // Several objects are called Window, so the short name is refused and the message must offer
  // full paths to choose from.
  ScenarioResult ambiguous = Play("start MainMenu\nwait 0.5\nexpect-active Window true\n");
  EXPECT_THAT(ambiguous.failure, ::testing::HasSubstr("'Window' names"));
  EXPECT_THAT(ambiguous.failure, ::testing::HasSubstr("Canvas/SettingPanel/Window"));
  ScenarioResult badSetting = Play("setting navigation.agent_radius 99\nstart MainMenu\n");
  EXPECT_THAT(badSetting.failure, ::testing::StartsWith("t.play:2: start: "));
  EXPECT_THAT(badSetting.failure, ::testing::HasSubstr("navigation.agent_radius"));
  ScenarioResult lateSetting = Play("start MainMenu\nsetting navigation.agent_radius 0.4\n");
  EXPECT_EQ(lateSetting.failure, "t.play:2: setting: settings are read when the game starts: put 'setting' before 'start'");
  ScenarioResult early = Play("click PlayButton\n");
  EXPECT_EQ(early.failure, "t.play:1: click: no game is running yet: start a scene first");
}

TEST(ScenarioRunner, AClickOnACoveredButtonSaysWhatCoversIt) {
  // The name panel of a first start lies over the menu's Play button.
  ScenarioResult r = Play("start MainMenu\nwait 1\nclick PlayButton\n");
  // The name of the covering object comes between these two fragments and is left open, so the
  // panel's inner layout may change.
  EXPECT_THAT(r.failure, ::testing::StartsWith("t.play:3: click: expected to press 'Canvas/PlayButton', found '"));
  EXPECT_THAT(r.failure, ::testing::HasSubstr("covers 'Canvas/PlayButton'"));
}

// Plays a script while recording it, then replays the file without the script. Equal hashes show
// that the recorded input alone leads to the same end.
TEST(ScenarioRunner, ARecordedRunPlaysBackToTheSameFinalState) {
  TemporaryDirectory files;
  ScenarioOptions options;
  options.recordFile = files.path() / "run.rec";
  ScenarioResult r = Play(
      "start MainMenu\nwait 1\nclick NameField\ntype \"Sam\"\nclick NameOkButton\nwait 1\n"
      "click PlayButton\nuntil-scene LevelSelection\nwait 0.5\n",
      options);
  ASSERT_TRUE(r.passed) << r.failure;
  auto loaded = LoadRecording(options.recordFile);
  ASSERT_TRUE(loaded.ok()) << loaded.error();
  const Recording& recording = *loaded;
  // The script has three clicks and one typed text, four input commands, so five events means that
  // at least one command wrote more than one.
  EXPECT_GE(recording.events.size(), 5u);

  // Replaying twice in one process also shows that the first replay leaves nothing behind that
  // changes the second.
  ReplayResult first = Replay(recording), second = Replay(recording);
  ASSERT_TRUE(first.ok) << first.error;
  EXPECT_EQ(first.scene, "LevelSelection");
  EXPECT_EQ(first.frames, recording.frames);
  EXPECT_EQ(first.hash, r.finalHash);
  EXPECT_EQ(second.hash, r.finalHash);

  // Without the typed name the run ends elsewhere, so the hash tells the runs apart.
  Recording shorter = recording;
  // The clicks stay on their frames and just the typed text goes, so any difference in the result
  // comes from the missing name.
  std::erase_if(shorter.events, [](const InputEvent& e) { return e.kind == InputEvent::Kind::Text; });
  EXPECT_NE(Replay(shorter).hash, first.hash);
}

}  // namespace
}  // namespace tiptoe
