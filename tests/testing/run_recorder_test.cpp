// A run fed from outside GameRun (as the window feeds it) and written down by the recorder plays
// back headless to the same final state, starting from what the player's own start had.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "app/boot.h"
#include "platform/input/input_feed.h"
#include "platform/objects/game_object.h"
#include "platform/storage/prefs.h"
#include "platform/ui/screen.h"
#include "testing/game_run.h"
#include "testing/object_lookup.h"
#include "testing/replay.h"
#include "testing/run_recorder.h"
#include "testing/state_hash.h"
#include "testing/ui_test_driver.h"

namespace tiptoe {
namespace {

// A front end's hands: each input goes to the game and to the recorder, as the window's tap has it.
struct Hands {
  GameRun& run;
  RunRecorder& recorder;
  void Resize(int width, int height) {
    tiptoe::Screen::SetResolution(width, height);
    recorder.Screen(width, height);
  }
  void Pointer(Vector2 at, bool held) {
    InputFeed::SetPointer(at, held);
    recorder.Pointer(at, held);
  }
  void Click(const std::string& name) {
    LookupResult found = LookUpObject(name);
    ASSERT_NE(found.object, nullptr) << found.error;
    const std::optional<Vector2> at = UiScreenCentre(found.object->Path());
    ASSERT_TRUE(at) << name;
    Pointer(*at, true);
    run.Frame();
    Pointer(*at, false);
    run.Frame();
  }
  void Type(const std::string& text) {
    InputFeed::AddText(text);
    recorder.Text(text);
    run.Frame();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) run.Frame();
  }
};

TEST(RunRecorder, ARunFedFromOutsideAndWrittenDownReplaysToTheSameFinalState) {
  TemporaryDirectory data;
  RunSetup setup;  // a first start: the name panel covers the menu
  auto started = GameRun::Start(setup, data.path());
  ASSERT_TRUE(started.ok()) << started.error();
  std::unique_ptr<GameRun> live = std::move(*started);
  GameRun& run = *live;
  RunRecorder recorder(run.engine(), setup);
  Hands hands{run, recorder};
  hands.Resize(1280, 720);
  hands.Frames(60);
  hands.Click("NameField");
  hands.Type("Sam");
  hands.Click("NameOkButton");
  hands.Frames(60);
  ASSERT_EQ(Prefs::GetString("playerName"), "Sam") << "the live run took the name";
  const std::uint64_t liveHash = HashGameState();
  const Recording recording = recorder.recording();
  live.reset();  // one run at a time: the game's managers are its own

  const ReplayResult replayed = Replay(recording);
  ASSERT_TRUE(replayed.ok) << replayed.error;
  EXPECT_EQ(replayed.frames, recording.frames);
  EXPECT_EQ(HashText(replayed.hash), HashText(liveHash));
}

TEST(RunRecorder, TheSetUpOfAStartHoldsItsSceneStoredValuesAndGivenSettingsButNoDirectoriesOrSecrets) {
  TemporaryDirectory data;
  std::ofstream(data.path() / "prefs.json") << R"({"diamond": 4, "playerName": "Sam"})";
  setenv("TIPTOE_NAVIGATION__AGENT_RADIUS", "0.4", 1);
  BootOptions options;
  options.dataDir = data.path().string();
  options.firstScene = "LevelSelection";
  auto planned = PlanBoot(options);
  unsetenv("TIPTOE_NAVIGATION__AGENT_RADIUS");
  ASSERT_TRUE(planned.ok()) << planned.error();

  const RunSetup setup = SetUpOfStart(*planned);
  EXPECT_EQ(setup.scene, "LevelSelection");
  const std::vector<std::pair<std::string, std::string>> stored{{"diamond", "4"}, {"playerName", "Sam"}};
  EXPECT_EQ(setup.prefs, stored);
  const std::vector<std::pair<std::string, std::string>> given{{"navigation.agent_radius", "0.4"}};
  EXPECT_EQ(setup.settings, given) << "the data directory came from the command line, the rest are defaults";
}

}  // namespace
}  // namespace tiptoe
