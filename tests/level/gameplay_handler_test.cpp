/*
 * Runs a level controller frame by frame in the scene that LevelScene builds and checks active
 * flags, positions, timer and log. A test fills the level's settings before the first Step or Run,
 * because the controller sets the level up in its first frame. From there play begins by one of
 * two routes, a LevelStart call or the cut-scene running out. The tests take these in both orders,
 * and also with the level lost in between.
 */
#include <algorithm>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ai/enemy_script.h"
#include "level/level_scene.h"
#include "platform/frame/time.h"

namespace tiptoe {
namespace {

using level_test::LevelScene;
using level_test::Near;
using ::testing::IsSubsetOf;

// Seconds of scaled time, indexed by level - 1: level 5 reads kCutScene[4], 5.0 s. Other tests
// here choose their run times around these values, so a changed length has to be followed there
// too.
constexpr float kCutScene[] = {7.8f, 7.2f, 7.5f, 7.6f, 5.0f, 6.6f, 7.0f, 7.0f, 6.3f, 6.3f};

// Keeps the lines in log order, so a test can compare the positions of two lines to prove which
// step ran first.
std::vector<std::string> InfoLines(const LogCapture& log) {
  std::vector<std::string> lines;
  for (const LogLine& line : log.Lines())
    if (line.level == LogLevel::Info) lines.push_back(line.text);
  return lines;
}

TEST(GamePlayHandler, SharedInstanceIsTheLastControllerCreatedAndReadsEmptyOnceDestroyed) {
  LevelScene s(1);
  EXPECT_EQ(GamePlayHandler::SharedInstance.Get(), s.handler);
  auto* second = GameObject::Create("Second")->AddComponent<GamePlayHandler>();
  EXPECT_EQ(GamePlayHandler::SharedInstance.Get(), second);
  // The first controller still exists at this point, yet the shared reference must read empty: it
  // does not fall back to an earlier instance. The check comes after one more frame, once the
  // destruction has been carried out.
  Object::Destroy(second->gameObject());
  s.engine.Step(1.0 / 60);
  EXPECT_FALSE(GamePlayHandler::SharedInstance);
}

TEST(GamePlayHandler, TheFirstFrameSwitchesOnTheSelectedLevelInItsSetupOrder) {
  LevelScene s(3);
  GameObject* movements = LevelScene::Make("Movements3", false);
  GameObject* intro = LevelScene::Make("DoctorIntro3", false);
  GameObject* diary = LevelScene::Make("Diary", false);
  GameObject* watch = LevelScene::Make("Watch", false);
  GameObject* keypad = LevelScene::Make("Keypad", true);
  GameObject* thrown = LevelScene::Make("Thrown", false);
  GameObject* otherItem = LevelScene::Make("OtherLevelItem", false);
  // Setup reads these fields in the first frame, so they have to be filled before the Step below.
  LevelSetting& level = s.Setting(3);
  level.DoctorMovements = movements;
  level.Doctor = intro;
  level.itemsToGet = {diary, watch};
  level.Interactables = {keypad};
  level.ThrownObjects = thrown;
  // An item of a level that is not selected; it must stay off, which shows that setup touches the
  // selected level's list alone.
  s.Setting(4).itemsToGet = {otherItem};
  EXPECT_FALSE(movements->activeSelf() || diary->activeSelf() || s.cutCams[2]->activeSelf())
      << "nothing is set up before the controller's first frame";

  s.engine.Step(1.0 / 60);
  EXPECT_TRUE(movements->activeSelf());
  EXPECT_TRUE(intro->activeSelf());
  EXPECT_TRUE(diary->activeSelf() && watch->activeSelf());
  EXPECT_EQ(keypad->layer(), 11);
  EXPECT_FALSE(thrown->activeSelf()) << "only the aim dot shows the thrown object";
  EXPECT_FALSE(otherItem->activeSelf());
  // Levels count from 1 and the rigs from 0, so level 3 owns cutCams[2], and exactly that one may
  // be on.
  for (int n = 1; n <= 10; ++n) EXPECT_EQ(s.cutCams[static_cast<std::size_t>(n - 1)]->activeSelf(), n == 3) << n;
  EXPECT_FALSE(s.player->activeSelf()) << "play starts with the objective's OK or the cut-scene's end";
  EXPECT_FALSE(s.timerObject->activeSelf());
  const std::vector<std::string> lines = InfoLines(s.log);
  const auto items = std::find(lines.begin(), lines.end(), "items to steal are present..........");
  // The logged number is the zero-based index, hence 2 for level 3.
  const auto selected = std::find(lines.begin(), lines.end(), "2 This is the level selected");
  ASSERT_NE(items, lines.end());
  ASSERT_NE(selected, lines.end());
  EXPECT_LT(items, selected) << "the cut-scene sequence starts last";
}

TEST(GamePlayHandler, ALevelWithNoItemsLogsNothingButStillMarksItsInteractables) {
  LevelScene s(6);
  GameObject* drawer = LevelScene::Make("Drawer", true);
  GameObject* lamp = LevelScene::Make("Lamp", true);
  s.Setting(6).Interactables = {drawer, lamp};
  s.engine.Step(1.0 / 60);
  EXPECT_EQ(s.log.Count(LogLevel::Info, "items to steal are present.........."), 0);
  EXPECT_EQ(drawer->layer(), 11);
  EXPECT_EQ(lamp->layer(), 11);
}

TEST(GamePlayHandler, TheSiblingPlaceMovesTheDoctorAndSwitchesHimOnExceptInLevel2) {
  struct Case {
    int level;
    bool sibling;
    bool moved, active;
  };
  // Level 2 places the doctor but leaves him off, level 3 places him and switches him on, and
  // level 7 has no sibling place, so he stays inactive at his starting point of (-5, 0, -5). The
  // log line counted below goes with the switching on.
  for (const Case c : {Case{2, true, true, false}, Case{3, true, true, true}, Case{7, false, false, false}}) {
    SCOPED_TRACE(c.level);
    LevelScene s(c.level);
    GameObject* place = LevelScene::Make("SiblingPlace", true);
    place->transform().SetPosition({4, 0, 7});
    place->transform().SetEulerAngles({0, 45, 0});
    if (c.sibling) s.Setting(c.level).SiblingPosition = place;
    s.engine.Step(1.0 / 60);
    EXPECT_EQ(Near(s.doctor->transform().position(), {4, 0, 7}), c.moved);
    EXPECT_EQ(Near(s.doctor->transform().eulerAngles(), {0, 45, 0}), c.moved);
    EXPECT_EQ(s.doctor->activeSelf(), c.active);
    EXPECT_EQ(s.log.Count(LogLevel::Info, "Level 2 nai ha"), c.active ? 1 : 0);
  }
}

TEST(GamePlayHandler, EachLevelsCutSceneLastsItsOwnLengthOfScaledTimeThenPlayBegins) {
  for (int level = 1; level <= 10; ++level) {
    SCOPED_TRACE(level);
    LevelScene s(level);
    const float length = kCutScene[level - 1];
    // Stops three frames short of the end, and the next Run goes three frames past it. For level 1
    // the checks fall at 7.75 s and 7.85 s around a length of 7.8 s, which leaves room for frame
    // rounding.
    s.Run(length - 0.05);
    EXPECT_TRUE(s.cutCams[static_cast<std::size_t>(level - 1)]->activeSelf());
    EXPECT_FALSE(s.player->activeSelf());
    s.Run(0.1);
    EXPECT_FALSE(s.cutCams[static_cast<std::size_t>(level - 1)]->activeSelf());
    EXPECT_TRUE(s.player->activeSelf());
    EXPECT_TRUE(s.PlayerAtStartOf(level));
    EXPECT_EQ(s.log.Count(LogLevel::Info, std::to_string(level - 1) + " This is the level selected"), 1);
  }
}

TEST(GamePlayHandler, TheCutSceneCountsScaledTime) {
  LevelScene s(5);
  Time::SetTimeScale(0.5f);
  // At half speed 9.9 s of real time are 4.95 s of scaled time, just short of level 5's 5.0 s; the
  // 0.2 s below bring it to 5.05 s.
  s.Run(9.9);
  EXPECT_TRUE(s.cutCams[4]->activeSelf()) << "5 s of scaled time are 10 s of real time at half speed";
  s.Run(0.2);
  EXPECT_FALSE(s.cutCams[4]->activeSelf());
}

TEST(GamePlayHandler, ConfirmingBeforeTheCutSceneEndsStartsPlayAndTheEndPutsThePlayerBack) {
  LevelScene s(1);
  s.Run(1);
  // Drops the setup lines, so what is found below was logged by LevelStart or later.
  s.log.Clear();
  s.handler->LevelStart();
  EXPECT_FALSE(s.cutCams[0]->activeSelf()) << "the rig goes off at once";
  EXPECT_TRUE(s.player->activeSelf() && s.padPanel->activeSelf() && s.timerObject->activeSelf());
  EXPECT_TRUE(s.PlayerAtStartOf(1));
  // Both lines must be present; other lines may stand between them and their order is not checked.
  EXPECT_THAT((std::vector<std::string>{"levelstart", "DO Your level Setting Here"}), IsSubsetOf(InfoLines(s.log)));
  s.engine.Step(1.0 / 60);
  EXPECT_EQ(s.Playing("GamePlayClip"), 1);

  // Moves the player well away from the marker, so that only a second placement can bring him
  // back. The 7.0 s below take the total past level 1's 7.8 s.
  s.player->transform().SetPosition({30, 0, 30});
  s.Run(7.0);
  EXPECT_TRUE(s.PlayerAtStartOf(1)) << "the cut-scene's end places the player a second time";
  EXPECT_EQ(s.log.Count(LogLevel::Info, "levelstart"), 1);
}

TEST(GamePlayHandler, ACutSceneThatEndsFirstStillStartsTheTimerAndTheControlsOnce) {
  LevelScene s(2);
  // Level 2's cut-scene lasts 7.2 s, so it has just ended without any call to LevelStart.
  s.Run(7.3);
  EXPECT_TRUE(s.player->activeSelf());
  EXPECT_TRUE(s.padPanel->activeSelf());
  ASSERT_TRUE(s.timerObject->activeSelf());
  EXPECT_TRUE(s.handler->LevelStarted());
  s.Run(2);
  EXPECT_FALSE(s.ui->ObjectivePannel->activeSelf()) << "the cut-scene's end closes the objective";
  // The count is already below the level's 90 s here, so a restart by the late LevelStart would
  // show as a jump back up.
  const float left = s.timer->timeLeft;
  EXPECT_LT(left, 90);

  s.handler->LevelStart();  // the objective's OK, late
  s.Run(0.5);
  EXPECT_EQ(s.log.Count(LogLevel::Info, "levelstart"), 1);
  EXPECT_FLOAT_EQ(s.timer->timeLeft, left) << "the count is not restarted";
}

TEST(GamePlayHandler, ALevelLostDuringItsCutSceneIsNotStartedByItsEnd) {
  LevelScene s(3);
  s.Run(1);
  s.ui->OnLevelFailedPannelShow();
  // Together with the first second this passes level 3's 7.5 s. The rig still goes off at the end,
  // but the timer and the hand-over to play must not follow.
  s.Run(8);
  EXPECT_FALSE(s.cutCams[2]->activeSelf());
  EXPECT_FALSE(s.timerObject->activeSelf());
  EXPECT_FALSE(s.handler->LevelStarted());
  EXPECT_TRUE(s.ui->ObjectivePannel->activeSelf()) << "no hand-over over the result panel";
}

TEST(GamePlayHandler, TheCutScenesEndSwapsTheOpeningAnimationForTheDoctorWhereTheLevelSaysSo) {
  struct Case {
    int level;
    bool intro, movements;
    bool doctorActive;
  };
  // The doctor appears only in the first case, where level 3 has both objects. He stays off
  // without movements, in level 2 even with both, and in level 4 with movements but no intro.
  for (const Case c : {Case{3, true, true, true}, Case{3, true, false, false}, Case{2, true, true, false},
                       Case{4, false, true, false}}) {
    SCOPED_TRACE(::testing::Message() << c.level << " intro " << c.intro << " movements " << c.movements);
    LevelScene s(c.level);
    GameObject* intro = LevelScene::Make("Intro", false);
    GameObject* movements = LevelScene::Make("Movements", false);
    if (c.intro) s.Setting(c.level).Doctor = intro;
    if (c.movements) s.Setting(c.level).DoctorMovements = movements;
    s.Run(1);
    EXPECT_EQ(intro->activeSelf(), c.intro);
    // Nine seconds in all, beyond the 7.2, 7.5 and 7.6 s of levels 2, 3 and 4.
    s.Run(8);
    EXPECT_FALSE(intro->activeSelf());
    EXPECT_EQ(s.doctor->activeSelf(), c.doctorActive);
  }
}

TEST(GamePlayHandler, ALevelNumberWithNoSettingGoesBackToTheLevelSelection) {
  // The nearest numbers on either side of the valid range of 1 to 10.
  for (const int selected : {0, 11}) {
    SCOPED_TRACE(selected);
    LevelScene s(selected);
    // An empty builder is enough: the test needs the scene to exist by name, so that the
    // controller's change of scene can complete.
    s.engine.scenes().Register("LevelSelection", [] {});
    s.engine.Step(1.0 / 60);
    EXPECT_EQ(s.log.Count(LogLevel::Error, "SelectedLevel " + std::to_string(selected) +
                                               " is not a level: GameLevel has 10 levels; back to the level selection"),
              1);
    EXPECT_EQ(s.engine.scenes().ActiveSceneName(), "LevelSelection");
    EXPECT_EQ(s.log.CountContaining(LogLevel::Info, "This is the level selected"), 0);
  }
}

}  // namespace
}  // namespace tiptoe
