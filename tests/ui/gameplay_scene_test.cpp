/*
 * Plays the shipped gameplay scene on level 3 through its real panels, to prove that the scene's
 * wiring fits the code. The fixture installs the content, makes a game manager, loads the scene
 * and confirms the objective; each test then starts from a running level and opens a result or
 * offer panel through the UI manager. Buttons are located by the operation they call and clicked
 * by path.
 */
#include <string>

#include <gtest/gtest.h>

#include "core/game_content.h"
#include "core/game_data.h"
#include "core/game_manager.h"
#include "core/scene_names.h"
#include "level/gameplay_handler.h"
#include "platform/frame/engine.h"
#include "platform/frame/time.h"
#include "platform/log/debug_log.h"
#include "platform/objects/game_object.h"
#include "platform/storage/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "testing/ui_test_driver.h"
#include "ui/level_complete_handler.h"
#include "ui/level_failed_handler.h"
#include "ui/objective_handler.h"
#include "ui/ui_manager.h"
#include "ui/watch_video_handler.h"

namespace tiptoe {
namespace {

// The button under `panel` whose click calls that operation, found by what it does rather than
// by its name, so the scene may lay its panels out as it likes.
GameObject* ButtonCalling(GameObject* panel, const std::string& operation) {
  // Looks at the panel itself first, then goes depth-first through its children in order, so the
  // first match wins. The component name is not compared.
  if (const Button* button = panel->GetComponent<Button>())
    for (const UiCall& call : button->onClick)
      if (call.operation == operation) return panel;
  for (int i = 0; i < panel->transform().childCount(); ++i)
    if (GameObject* found = ButtonCalling(panel->transform().GetChild(i)->gameObject(), operation)) return found;
  // Null means that nothing below calls the operation; callers assert on it before using the path.
  return nullptr;
}

// The game's own gameplay scene on level 3, its objective confirmed through its OK button.
struct GamePlayScene : ::testing::Test {
  Engine engine;
  LogCapture log;
  UIManager* ui = nullptr;

  void SetUp() override {
    InstallGameContent(engine, TIPTOE_CONTENT_DIR);
    GameManager* game = GameObject::Create("GameManager")->AddComponent<GameManager>();
    // Loading the gameplay scene replaces the current one; without this the manager and its
    // selected level would go with it.
    Object::DontDestroyOnLoad(game->gameObject());
    game->SelectedLevel = 3;
    game->GData = GameDataAssets::Find("GameData");
    engine.scenes().LoadScene(SceneNames::GamePlay);
    engine.RunFor(0.5);
    ui = UIManager::Instance.Get();
    // A fatal failure in SetUp makes gtest skip the test body, so the tests can use ui unchecked.
    ASSERT_NE(ui, nullptr);
    GameObject* ok = ButtonCalling(ui->ObjectivePannel.Get(), "ObjectPannelOKBtnClick");
    ASSERT_NE(ok, nullptr);
    ASSERT_TRUE(ClickButton(ok->Path()));
    engine.RunFor(1);
    ASSERT_TRUE(GamePlayHandler::SharedInstance->LevelStarted());
  }
};

TEST_F(GamePlayScene, AWonLevelCountsUpAndOffersTheNextLevel) {
  ui->OnLevelCompletePannelShow();
  engine.RunFor(30);  // a twentieth of a second for each point and each coin
  auto* complete = ui->LevelCompletePannel->GetComponent<LevelCompleteHandler>();
  ASSERT_NE(complete, nullptr);
  EXPECT_EQ(complete->NextLevelBtn->GetComponent<Image>()->fillAmount, 1.0f);
  EXPECT_EQ(complete->ScoreText->text, std::to_string(complete->tempScoreValue()));
  // Winning level 3 must raise the stored progress to at least 3.
  EXPECT_GE(ui->Gdata->LevelCompleted, 3);
  EXPECT_TRUE(log.Has(LogLevel::Info, "Buttons Appeared "));
}

TEST_F(GamePlayScene, ItsTimesUpOfferCanBeDeclined) {
  ASSERT_NE(ui->WatchVideoPannel->GetComponent<WatchVideoHandler>(), nullptr) << "its buttons call it";

  ui->OnTimesUp.Invoke();
  engine.RunFor(0.5);
  // The offer stops game time, so the click below has to work at time scale 0, and declining must
  // bring the scale back to 1.
  ASSERT_EQ(Time::timeScale(), 0.0f);
  GameObject* noThanks = ButtonCalling(ui->WatchVideoPannel.Get(), "NoThanksBtnClicked");
  ASSERT_NE(noThanks, nullptr);
  ASSERT_TRUE(ClickButton(noThanks->Path()));
  engine.RunFor(1.5);
  EXPECT_TRUE(ui->LevelEnded());
  EXPECT_EQ(Time::timeScale(), 1.0f);
  auto* failed = ui->LevelFailedPannel->GetComponent<levelFailedHandler>();
  ASSERT_NE(failed, nullptr);
  EXPECT_EQ(failed->RestartBtn->GetComponent<Image>()->fillAmount, 1.0f);
}

}  // namespace
}  // namespace tiptoe
