/*
 * Loads a two-level scene from a JSON fixture and checks that the references and lists in it reach
 * the controller's fields, then plays the first frames of level 2. A second test checks the
 * fixture's text against the registered fields, once as it stands and once with a misspelt field
 * name.
 */
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "level/complete.h"
#include "level/gameplay_handler.h"
#include "level/timer_script.h"
#include "platform/frame/engine.h"
#include "platform/log/debug_log.h"
#include "platform/objects/scene.h"
#include "platform/scenefile/scene_file.h"
#include "platform/storage/prefs.h"
#include "platform/ui/text.h"

namespace tiptoe {
namespace {

// Built from this source file's own path, so the fixtures folder has to stay beside it.
const std::filesystem::path kFixture = std::filesystem::path(__FILE__).parent_path() / "fixtures" / "two_levels.json";

TEST(LevelSceneFile, TheControllerItsLevelRecordsAndTheTimerLoadFromASceneAndPlay) {
  Engine engine;
  LogCapture log;
  const Result<std::vector<GameObject*>> result = LoadSceneFile(kFixture);
  ASSERT_TRUE(result.ok()) << result.error();
  Scene& scene = engine.world().ActiveScene();
  // Loading alone sets the shared instance; no frame has run yet.
  GamePlayHandler* handler = GamePlayHandler::SharedInstance.Get();
  ASSERT_NE(handler, nullptr);
  // Has to stop the test on failure, because GameLevel[1] is read next.
  ASSERT_EQ(handler->GameLevel.size(), 2u);
  const LevelSetting& second = handler->GameLevel[1];
  EXPECT_FLOAT_EQ(second.LevelTime, 45);
  EXPECT_EQ(second.PlayerPos.Get(), scene.FindByPath("Levels/L2/Start"));
  ASSERT_EQ(second.itemsToGet.size(), 2u);
  EXPECT_EQ(second.itemsToGet[1].Get(), scene.FindByPath("House/Vase"));
  EXPECT_TRUE(handler->GameLevel[0].itemsToGet.empty());
  EXPECT_EQ(handler->CutCams[1].Get(), scene.FindByPath("Cameras/Cut2"));
  EXPECT_EQ(handler->deadcam.Get(), scene.FindByPath("Cameras/DeadCam")->GetComponent<Camera>());
  EXPECT_NE(scene.FindByPath("House/ExitZone")->GetComponent<Complete>(), nullptr);
  ASSERT_EQ(handler->Timer(), scene.FindByPath("HUD/Timer")->GetComponent<TimerScript>());

  engine.Step(1.0 / 60);
  EXPECT_TRUE(scene.FindByPath("House/Diary")->activeSelf());
  EXPECT_EQ(scene.FindByPath("House/Keypad")->layer(), 11);
  EXPECT_TRUE(scene.FindByPath("Cameras/Cut2")->activeSelf());
  EXPECT_TRUE(scene.FindByPath("Levels/L2/Intro")->activeSelf());
  handler->LevelStart();
  engine.Step(1.0 / 60);
  // The level has 45 s, and the text already reads 44 after the first frame of play.
  EXPECT_EQ(scene.FindByPath("HUD/Timer")->GetComponent<Text>()->text, "00:44");
  EXPECT_TRUE(glm::length(scene.FindByPath("Player")->transform().position() - Vector3(2, 0, 3)) < 1e-4f);
}

TEST(LevelSceneFile, ValidatesAgainstTheRegisteredFields) {
  std::string text;
  {
    std::ifstream in(kFixture);
    text.assign(std::istreambuf_iterator<char>(in), {});
  }
  const Status good = ValidateSceneText(text, "two_levels.json");
  EXPECT_TRUE(good.ok()) << good.error();
  std::string misspelt = text;
  // 15 is the length of the text being replaced, quotes and space included. If the fixture spells
  // this part differently, find returns npos and replace throws.
  misspelt.replace(misspelt.find("\"LevelTime\": 45"), 15, "\"LevelTme\": 45");
  EXPECT_NE(ValidateSceneText(misspelt, "two_levels.json").error().find("LevelTme"), std::string::npos);
}

}  // namespace
}  // namespace tiptoe
