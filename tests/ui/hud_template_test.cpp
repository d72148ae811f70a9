/*
 * Plays the HUD as it is loaded from a scene file, with the real game content, where the other HUD
 * tests build theirs in code. The fixture installs the content, loads the file and keeps the
 * active scene; the tests then click buttons by path, let the engine run and read the objects back
 * by path. The waits between the steps matter, because panels open and close over time.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "core/game_content.h"
#include "core/game_manager.h"
#include "level/gameplay_handler.h"
#include "level/timer_script.h"
#include "platform/frame/engine.h"
#include "platform/frame/time.h"
#include "platform/log/debug_log.h"
#include "platform/objects/scene.h"
#include "platform/scenefile/scene_file.h"
#include "platform/storage/prefs.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "player/pin_code_check.h"
#include "testing/ui_test_driver.h"
#include "ui/level_failed_handler.h"
#include "ui/objective_handler.h"
#include "ui/ui_manager.h"

namespace tiptoe {
namespace {

const std::filesystem::path kFixture = std::filesystem::path(__FILE__).parent_path() / "fixtures" / "hud_level.json";

// GoogleTest makes a new fixture for each test, so engine, log and scene are not carried from one
// test to the next.
struct HudTemplate : ::testing::Test {
  Engine engine;
  LogCapture log;
  Scene* scene = nullptr;

  void SetUp() override {
    InstallGameContent(engine, TIPTOE_CONTENT_DIR);
    // The empty loader makes the name a known scene without building anything, so the restart test
    // can read the scene change back by name.
    engine.scenes().Register("GamePlay", [] {});
    SceneFileOptions options;
    options.contentRoot = TIPTOE_CONTENT_DIR;
    const Result<std::vector<GameObject*>> result = LoadSceneFile(kFixture, options);
    // A fatal failure in SetUp keeps the test body from running, so the bodies may use `scene`
    // without a null check.
    ASSERT_TRUE(result.ok()) << result.error();
    scene = &engine.world().ActiveScene();
  }
  // Closed panels have to be found too: the tests read activeSelf() through the result after a
  // panel has gone.
  GameObject* At(const char* path) { return scene->FindByPath(path); }
};

TEST_F(HudTemplate, TheObjectiveOpensTypesAndItsOkStartsTheLevel) {
  UIManager* ui = UIManager::Instance.Get();
  ASSERT_NE(ui, nullptr);
  engine.RunFor(0.3);
  EXPECT_TRUE(At("HUD/ObjectivePannel")->activeSelf());
  const std::string objective = ObjectiveHandler::Instance->ObjectiveDescriptions.at(2);
  EXPECT_EQ(At("HUD/vUi/Objective/Text")->GetComponent<Text>()->text, objective);
  const std::string& typed = At("HUD/ObjectivePannel/Box/Text")->GetComponent<Text>()->text;
  EXPECT_FALSE(typed.empty());
  // rfind from position 0 can match only at the start, so this asks whether the typed text is a
  // prefix: "Ta" of "Take" passes, "ak" does not. An empty string would pass as well, hence the
  // check before it.
  EXPECT_EQ(objective.rfind(typed, 0), 0u) << "typed so far: " << typed;

  ASSERT_TRUE(ClickButton("HUD/ObjectivePannel/Box/OK"));
  EXPECT_TRUE(GamePlayHandler::SharedInstance->LevelStarted());
  engine.RunFor(1.1);
  EXPECT_FALSE(At("HUD/ObjectivePannel")->activeSelf());
  EXPECT_EQ(At("HUD/vUi/Timer/Text")->GetComponent<Text>()->text, "01:28");
}

TEST_F(HudTemplate, TimesUpDeclinedEndsOnTheFailedPanelWhoseButtonsWork) {
  engine.RunFor(0.3);
  ASSERT_TRUE(ClickButton("HUD/ObjectivePannel/Box/OK"));
  engine.RunFor(0.5);
  // Raising the event directly runs its listeners without waiting for the timer to run down.
  UIManager::Instance->OnTimesUp.Invoke();
  engine.RunFor(0.5);
  ASSERT_EQ(Time::timeScale(), 0.0f);
  ASSERT_TRUE(ClickButton("HUD/WatchVideoPannel/Box/NoThanksBtn"));
  engine.RunFor(1.2);
  EXPECT_TRUE(UIManager::Instance->LevelEnded());
  EXPECT_EQ(At("HUD/LevelFailedPannel/Box/Restart")->GetComponent<Image>()->fillAmount, 1.0f);
  EXPECT_FALSE(At("HUD/LevelFailedPannel/Box/Next")->activeSelf());
  EXPECT_TRUE(log.Has(LogLevel::Info, "Level Fail Panel Ma"));
  ASSERT_TRUE(ClickButton("HUD/LevelFailedPannel/Box/Restart"));
  EXPECT_EQ(engine.scenes().ActiveSceneName(), "GamePlay");
}

// The keypad's check outlives the panel it closes on the right code, so the level still ends.
TEST_F(HudTemplate, TheRightCodeOnTheKeypadClosesItAndCompletesTheLevel) {
  engine.RunFor(0.3);
  ASSERT_TRUE(ClickButton("HUD/ObjectivePannel/Box/OK"));
  engine.RunFor(0.5);
  // The keypad may still be inactive before it is opened, so inactive objects are searched as
  // well.
  auto* keypad = Object::FindObjectOfType<PinCodeCheck>(/*includeInactive=*/true);
  ASSERT_NE(keypad, nullptr);
  keypad->OpenPinPanel();
  engine.RunFor(0.5);
  ASSERT_TRUE(At("HUD/lockUIPanel")->activeSelf());
  for (const char* key : {"Key5", "Key3", "Key2", "Key4", "Key9"})
    ASSERT_TRUE(ClickButton(std::string("HUD/lockUIPanel/") + key)) << key;
  ASSERT_TRUE(ClickButton("HUD/lockUIPanel/OK"));
  engine.RunFor(2);
  EXPECT_FALSE(At("HUD/lockUIPanel")->activeSelf());
  EXPECT_TRUE(UIManager::Instance->LevelEnded());
  EXPECT_TRUE(At("HUD/LevelCompletePannel")->activeSelf());
  EXPECT_FALSE(log.Has(LogLevel::Error, "couldn't be started"));
}

}  // namespace
}  // namespace tiptoe
