// The four scenes follow one another by name: menu, level selection, the loading screen with its
// bar, the gameplay scene, with the game manager and its selected level carried through.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/game_content.h"
#include "core/game_manager.h"
#include "core/scene_names.h"
#include "core/storage_keys.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/headless_mixer.h"
#include "platform/frame/engine.h"
#include "platform/log/debug_log.h"
#include "platform/objects/game_object.h"
#include "platform/storage/prefs.h"
#include "platform/ui/image.h"
#include "testing/ui_test_driver.h"

namespace tiptoe {
namespace {

class SceneFlowScenario : public ::testing::Test {
 protected:
  Engine engine;

  LogCapture log;

  void SetUp() override { InstallGameContent(engine, TIPTOE_CONTENT_DIR); }
  void TearDown() override { EXPECT_EQ(log.CountContaining(LogLevel::Error, ""), 0); }

  // Steps until the named scene is active; false if it never comes.
  bool RunUntilScene(std::string_view name, int maxFrames = 240) {
    for (int i = 0; i < maxFrames && engine.scenes().ActiveSceneName() != name; ++i) engine.Step(1.0 / 60);
    return engine.scenes().ActiveSceneName() == name;
  }
  void Start() {
    Prefs::SetString(StorageKeys::PlayerName, "Sam");  // a returning player: no name panel in the way
    engine.scenes().LoadScene(SceneNames::MainMenu);
    ASSERT_TRUE(RunUntilScene(SceneNames::MainMenu, 2));
  }
};

TEST_F(SceneFlowScenario, APlayerClicksFromTheMenuThroughLoadingIntoTheGameAndBackAgain) {
  Start();
  ASSERT_NE(GameManager::Instance.Get(), nullptr);
  ASSERT_TRUE(ClickButton("Canvas/PlayButton"));
  ASSERT_TRUE(RunUntilScene(SceneNames::LevelSelection, 3));
  ASSERT_TRUE(ClickButton("Canvas/BackButton"));
  ASSERT_TRUE(RunUntilScene(SceneNames::MainMenu, 3));
  // The menu came back with a second manager, which went at once; its button still works.
  ASSERT_TRUE(ClickButton("Canvas/PlayButton"));
  ASSERT_TRUE(RunUntilScene(SceneNames::LevelSelection, 3));
  ASSERT_TRUE(ClickButton("Canvas/NextButton"));
  ASSERT_TRUE(RunUntilScene(SceneNames::Loading, 3));
  EXPECT_TRUE(RunUntilScene(SceneNames::GamePlay));
}

TEST_F(SceneFlowScenario, ALevelChosenBeforeLoadingIsTheOneTheGameplaySceneGets) {
  Start();
  GameManager::Instance->SelectedLevel = 4;
  GameManager::Instance->ChangeScene(SceneNames::Loading);
  ASSERT_TRUE(RunUntilScene(SceneNames::Loading, 2));
  ASSERT_TRUE(RunUntilScene(SceneNames::GamePlay));
  EXPECT_EQ(GameManager::Instance->SelectedLevel, 4);
}

TEST_F(SceneFlowScenario, ComingBackToTheMenuKeepsTheFirstGameManager) {
  Start();
  GameManager* first = GameManager::Instance.Get();
  first->SelectedLevel = 7;
  first->ChangeScene(SceneNames::GamePlay);  // restart and next level go straight there
  ASSERT_TRUE(RunUntilScene(SceneNames::GamePlay, 2));
  first->ChangeScene(SceneNames::MainMenu);
  ASSERT_TRUE(RunUntilScene(SceneNames::MainMenu, 2));
  EXPECT_EQ(GameManager::Instance.Get(), first);
  EXPECT_EQ(Object::FindObjectsOfType<GameManager>().size(), 1u);
  EXPECT_EQ(first->SelectedLevel, 7);
}

TEST_F(SceneFlowScenario, MusicPlaysThroughTheSoundManagerAndChangesWithTheScene) {
  Start();
  engine.Step(1.0 / 60);  // first frame of the menu
  HeadlessMixer& mixer = *AudioSystem::Current().headless();
  EXPECT_EQ(mixer.CountPlaying("MainMenuMusic"), 1);
  GameManager::Instance->ChangeScene(SceneNames::GamePlay);
  ASSERT_TRUE(RunUntilScene(SceneNames::GamePlay, 2));
  engine.Step(1.0 / 60);
  EXPECT_EQ(mixer.CountPlaying("MainMenuMusic"), 0);
  EXPECT_EQ(mixer.CountPlaying("GamePlayMusic"), 1);
}

// A gameplay scene that takes four frames to build, a quarter each.
class QuarterSteps : public SceneLoadJob {
 public:
  Step Advance() override { return {static_cast<float>(++steps_) / 4.0f, {}}; }

 private:
  int steps_ = 0;
};

// Notes the bar's fill and visibility at the end of every frame in which the bar exists, from an
// object that survives the scene change.
class BarWatcher : public Component {
 public:
  Ref<Image> bar;
  std::vector<float> fills;
  std::vector<bool> shown;
  void LateUpdate() override {
    if (!bar) return;
    fills.push_back(bar->fillAmount);
    shown.push_back(bar->gameObject()->activeInHierarchy());
  }
};

TEST_F(SceneFlowScenario, TheLoadingBarShowsFromTheFirstFrameAndFillsWithTheProgressFullAtNinetyPercent) {
  engine.scenes().RegisterJob(SceneNames::GamePlay, [] { return std::make_unique<QuarterSteps>(); });
  GameObject* watcherObject = GameObject::Create("Watcher");
  Object::DontDestroyOnLoad(watcherObject);
  auto* watcher = watcherObject->AddComponent<BarWatcher>();
  engine.scenes().LoadScene(SceneNames::Loading);
  engine.Step(1.0 / 60);  // the switch
  watcher->bar = GameObject::Find("Canvas/Bar")->GetComponent<Image>();
  ASSERT_TRUE(RunUntilScene(SceneNames::GamePlay, 10));
  // Progress 0.9 × (¼, ½, ¾, 1) is reported at the end of a frame and read in the next; a built
  // scene reports 0.9, a full bar, for the one frame before the switch.
  EXPECT_THAT(watcher->fills, ::testing::ElementsAre(::testing::FloatEq(0.0f), ::testing::FloatEq(0.25f),
                                                     ::testing::FloatEq(0.5f), ::testing::FloatEq(0.75f),
                                                     ::testing::FloatEq(1.0f)));
  EXPECT_THAT(watcher->shown, ::testing::Each(true));
}

}  // namespace
}  // namespace tiptoe
