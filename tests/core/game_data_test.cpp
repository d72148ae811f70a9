/*
 * Writes malformed game data assets to a scratch content directory and checks that each is
 * refused: Find returns null and a single log line names the field or the reason.
 */
#include "core/game_data.h"

#include <gtest/gtest.h>

#include "platform/frame/engine.h"
#include "platform/log/debug_log.h"
#include "support/scratch_directory.h"

namespace tiptoe {
namespace {

TEST(GameDataAssets, AMalformedAssetIsRefusedWithOneLineNamingTheKeyAndTheRange) {
  struct Case {
    const char* text;
    const char* problem;
  };
  const Case cases[] = {
      {R"({"LevelCompleted": 1e30})", "/LevelCompleted: the number 1e+30 is outside 0…1000000"},
      {R"({"Coins": -3})", "/Coins: the number -3 is outside 0…2000000000"},
      {R"({"LevelCompleted": 2.5})", "/LevelCompleted: expected a whole number, got the number 2.5"},
      {R"({"LevelCompleted": 1e999})", "not valid JSON: a number is too large to read"},
      {R"({"SetPlayerName": "yes"})", "/SetPlayerName: expected true or false, got a string (\"yes\")"},
      {R"({"Levelcompleted": 3})", "/Levelcompleted: GameData has no field 'Levelcompleted'"},
      {R"([3])", "expected an object, got an array of 1"},
  };
  ScratchDirectory content;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Engine and log are new for each case, while the directory is kept and Broken.json is
    // overwritten, so the one expected line belongs to this text alone.
    Engine engine;
    LogCapture log;
    engine.SetContentDirectory(content.Root());
    content.Write("data/Broken.json", c.text);
    EXPECT_EQ(GameDataAssets::Find("Broken"), nullptr);
    // An ASSERT, because the next line reads the first entry.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find(c.problem), std::string::npos) << log.Lines()[0].text;
  }
}

}  // namespace
}  // namespace tiptoe
