// The ten levels of the gameplay scene, headless: each one sets up from its record, runs its
// cut-scene and hands over to the player; the keypad and the exit gate win their levels.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include <glm/trigonometric.hpp>

#include "core/game_content.h"
#include "core/game_manager.h"
#include "core/scene_names.h"
#include "core/storage_keys.h"
#include "level/gameplay_handler.h"
#include "platform/frame/engine.h"
#include "platform/input/input_feed.h"
#include "platform/log/debug_log.h"
#include "platform/objects/game_object.h"
#include "platform/render/camera.h"
#include "platform/storage/prefs.h"
#include "platform/ui/text.h"
#include "player/pin_code_check.h"
#include "testing/ui_test_driver.h"

#include "support/shipped_level.h"

namespace tiptoe {
namespace {

class Levels : public ::testing::Test {
 protected:
  // Errors are content faults: show them whole.
  void TearDown() override {
    for (const LogLine& line : log.Lines())
      if (line.level == LogLevel::Error) ADD_FAILURE() << line.text;
  }
  Engine engine;
  LogCapture log;

  // Loads the gameplay scene on level n, as the loading screen would, and runs its first frame.
  void Play(int n) {
    PlayShippedLevel(engine, n);
  }
  // An object by path, active or not: the roots of the gameplay scene are active, but the player
  // waits switched off until the level places it.
  static GameObject* Any(const std::string& path) {
    if (path == "Player") return GamePlayHandler::SharedInstance ? GamePlayHandler::SharedInstance->Player.Get() : nullptr;
    const auto slash = path.find('/');
    GameObject* root = GameObject::Find(path.substr(0, slash));
    if (!root || slash == std::string::npos) return root;
    Transform* t = root->transform().Find(path.substr(slash + 1));
    return t ? t->gameObject() : nullptr;
  }
  // One press of a key: down for a frame, then up for a frame.
  void Press(Key key) {
    InputFeed::SetKey(key, true);
    engine.Step(1.0 / 60);
    InputFeed::SetKey(key, false);
    engine.Step(1.0 / 60);
  }
  static bool Active(const std::string& path) {
    GameObject* o = Any(path);
    return o && o->activeInHierarchy();
  }
};

// Puts the player at (x, z) looking towards (tx, ty, tz), and lets a few frames pass.
void Place(Engine& engine, GameObject* player, Vector3 at, Vector3 target, double settle = 0.3) {
  player->transform().SetPosition(at);
  const Vector3 eye = at + Vector3{0, 1.6f, 0};
  const Vector3 d = target - eye;
  const float yaw = glm::degrees(std::atan2(d.x, d.z));
  const float pitch = -glm::degrees(std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)));
  player->transform().SetEulerAngles({0, yaw, 0});
  player->transform().GetChild(0)->SetLocalEulerAngles({pitch, 0, 0});
  engine.RunFor(settle);
}

constexpr float kCutScene[] = {7.8f, 7.2f, 7.5f, 7.6f, 5, 6.6f, 7, 7, 6.3f, 6.3f};

class EveryLevel : public Levels, public ::testing::WithParamInterface<int> {};

TEST_P(EveryLevel, OpensOnItsCutSceneThenHandsOverToThePlayerAtItsStart) {
  const int n = GetParam();
  Play(n);
  const std::string base = "Levels/L" + std::to_string(n);
  EXPECT_TRUE(Active(base + "/CutCam"));
  ASSERT_NE(Camera::main(), nullptr);
  EXPECT_EQ(Camera::main()->gameObject(), GameObject::Find(base + "/CutCam/Camera"));
  EXPECT_TRUE(Active(base + "/Props")) << "the level's route and movers";
  EXPECT_TRUE(Active("HUD/ObjectivePannel"));

  engine.RunFor(kCutScene[n - 1] + 0.5);
  EXPECT_FALSE(Active(base + "/CutCam"));
  ASSERT_TRUE(Active("Player"));
  const Vector3 at = Any("Player")->transform().position();
  const Vector3 start = Any(base + "/PlayerStart")->transform().position();
  EXPECT_LT(glm::distance(Vector3(at.x, 0, at.z), Vector3(start.x, 0, start.z)), 0.5f);
  EXPECT_EQ(Camera::main()->gameObject(), GameObject::Find("Player/Head"));
  auto* level = GamePlayHandler::SharedInstance.Get();
  ASSERT_NE(level, nullptr);
  for (const auto& item : level->CurrentLevelSetting()->itemsToGet) EXPECT_TRUE(item->activeSelf()) << item->name();

  // A few seconds of play: the player stands on the floor and nothing goes wrong.
  engine.RunFor(3);
  EXPECT_NEAR(Any("Player")->transform().position().y, 0.0f, 0.2f);
}

INSTANTIATE_TEST_SUITE_P(Levels, EveryLevel, ::testing::Range(1, 11),
                         [](const ::testing::TestParamInfo<int>& instance) { return "Level" + std::to_string(instance.param); });

// Played from the keyboard, as the HUD's key labels say: B reads the diary the aim dot rests on,
// Space closes its page, K opens the keypad, the digit keys type the code and Enter tries it.
TEST_F(Levels, TheCodeFromTheDiaryOnTheKeypadWinsLevelOne) {
  Play(1);
  engine.RunFor(0.5);
  Press(Key::Space);
  engine.RunFor(8.5);  // past the cut-scene
  ASSERT_FALSE(Active("HUD/ObjectivePannel"));
  GameObject* player = Any("Player");
  const Vector3 diary = Any("Levels/L1/Items/Diaries")->transform().position();
  Place(engine, player, {diary.x, 0, diary.z + 1.4f}, diary);
  ASSERT_TRUE(Active("HUD/PlayerCanvas/DariesButton")) << "the aim dot rests on the diary";
  Press(Key::B);
  engine.RunFor(2);
  EXPECT_TRUE(Active("HUD/DialoguePannel")) << "its page, with the code";
  Press(Key::Space);
  engine.RunFor(0.5);
  EXPECT_FALSE(Active("HUD/DialoguePannel"));

  const Vector3 keypadAt = Any("Levels/L1/Keypad")->transform().position();
  Place(engine, player, {keypadAt.x - 0.5f, 0, keypadAt.z + 1.3f}, keypadAt);
  ASSERT_TRUE(Active("HUD/PlayerCanvas/PinButton")) << "the aim dot rests on the keypad";
  Press(Key::K);
  engine.RunFor(0.5);
  ASSERT_TRUE(Active("HUD/lockUIPanel"));
  auto* keypad = Any("HUD")->GetComponent<PinCodeCheck>();
  ASSERT_NE(keypad, nullptr);
  for (Key digit : {Key::Alpha5, Key::Alpha3, Key::Alpha2, Key::Alpha4, Key::Alpha9}) Press(digit);
  EXPECT_EQ(keypad->Code->text, "53249");
  Press(Key::Enter);
  engine.RunFor(5);
  EXPECT_FALSE(Active("HUD/lockUIPanel"));
  EXPECT_TRUE(Active("HUD/LevelCompletePannel"));
}

TEST_F(Levels, WalkingOutThroughTheGardenGateWinsLevelNine) {
  Play(9);
  engine.RunFor(0.5);
  ASSERT_TRUE(ClickButton("HUD/ObjectivePannel/Box/OK"));
  engine.RunFor(7);
  GameObject* player = Any("Player");
  player->transform().SetPosition({-9, 0, -18});
  InputFeed::SetKey(Key::W, false);
  engine.RunFor(0.2);
  // Turned to face the gate (south) and walk into it.
  player->transform().SetEulerAngles({0, 180, 0});
  InputFeed::SetKey(Key::W, true);
  engine.RunFor(1.5);
  InputFeed::SetKey(Key::W, false);
  engine.RunFor(1.5);
  EXPECT_TRUE(Active("HUD/LevelCompletePannel"));
}

// From the keyboard too: E steals, Q throws.
TEST_F(Levels, StealingTheWalletThenThrowingAtTheChildsWindowWinsLevelFour) {
  Play(4);
  engine.RunFor(0.5);
  ASSERT_TRUE(ClickButton("HUD/ObjectivePannel/Box/OK"));
  engine.RunFor(8);  // past the cut-scene
  GameObject* player = Any("Player");
  const Vector3 wallet = Any("Levels/L4/Items/Wallet")->transform().position();
  Place(engine, player, {wallet.x + 0.8f, 0, wallet.z + 0.8f}, wallet);
  ASSERT_TRUE(Active("HUD/PlayerCanvas/GrabButton")) << "the wallet is in reach";
  Press(Key::E);
  engine.RunFor(1.5);
  EXPECT_FALSE(Any("Levels/L4/Items/Wallet")->activeSelf()) << "stolen";

  const Vector3 window = Any("Levels/L4/ChildWindowTarget")->transform().position();
  Place(engine, player, {window.x, 0, window.z + 2}, window);
  ASSERT_TRUE(Active("HUD/PlayerCanvas/ThrowAtButton")) << "the aim dot rests on the window";
  Press(Key::Q);
  engine.RunFor(0.5);
  EXPECT_TRUE(Active("Levels/L4/WaterBalloon")) << "the thrown balloon falls";
  engine.RunFor(2);
  EXPECT_TRUE(Active("Levels/L4/EndCam")) << "the end shot";
  engine.RunFor(4);
  EXPECT_TRUE(Active("HUD/LevelCompletePannel"));
}

struct ThrowLevel {
  int level;
  const char* steal;  // the item to steal first ("" when the throw needs none)
  Vector3 stealFrom;
  const char* target;
  Vector3 throwFrom;
};

void PrintTo(const ThrowLevel& c, std::ostream* os) { *os << "level " << c.level; }

class ThrowLevels : public Levels, public ::testing::WithParamInterface<ThrowLevel> {};

// A careful player waits (out of sight, far away) until the doctor's round takes him at least
// `distance` from where they are going; false if it never does within half a minute.
bool WaitForTheDoctorAwayFrom(Engine& engine, Vector3 place, float distance) {
  GameObject* doctor = GamePlayHandler::SharedInstance->Doctor.Get();
  auto away = [&] {
    if (!doctor || !doctor->activeInHierarchy()) return true;
    const Vector3 d = doctor->transform().position() - place;
    return std::sqrt(d.x * d.x + d.z * d.z) >= distance;
  };
  for (int i = 0; i < 60 * 30 && !away(); ++i) engine.Step(1.0 / 60);
  return away();
}

TEST_P(ThrowLevels, StealingWhatTheThrowNeedsThenThrowingAtTheTargetWinsTheLevel) {
  const ThrowLevel& c = GetParam();
  Play(c.level);
  engine.RunFor(0.5);
  ASSERT_TRUE(ClickButton("HUD/ObjectivePannel/Box/OK"));
  engine.RunFor(8);
  GameObject* player = Any("Player");
  // Waiting happens in the garden's far corner, out of everyone's reach.
  Place(engine, player, {20, 0, 15}, {20, 1.6f, 10}, 1.0 / 60);
  const std::string base = "Levels/L" + std::to_string(c.level);
  if (*c.steal) {
    GameObject* item = Any(base + "/Items/" + c.steal);
    ASSERT_TRUE(WaitForTheDoctorAwayFrom(engine, c.stealFrom, 9)) << "no safe moment to steal " << c.steal;
    Place(engine, player, c.stealFrom, item->transform().position());
    ASSERT_TRUE(Active("HUD/PlayerCanvas/GrabButton")) << c.steal << " is in reach";
    ASSERT_TRUE(ClickButton("HUD/PlayerCanvas/GrabButton"));
    engine.RunFor(1.5);
    EXPECT_FALSE(item->activeSelf());
  }
  Place(engine, player, {20, 0, 15}, {20, 1.6f, 10}, 1.0 / 60);
  ASSERT_TRUE(WaitForTheDoctorAwayFrom(engine, c.throwFrom, 10)) << "no safe moment to throw";
  Place(engine, player, c.throwFrom, Any(c.target)->transform().position());
  ASSERT_TRUE(Active("HUD/PlayerCanvas/ThrowAtButton")) << "the aim dot rests on " << c.target;
  ASSERT_TRUE(ClickButton("HUD/PlayerCanvas/ThrowAtButton"));
  engine.RunFor(2.5);
  EXPECT_TRUE(Active(base + "/EndCam"));
  engine.RunFor(6.5);
  EXPECT_TRUE(Active("HUD/LevelCompletePannel"));
}

INSTANTIATE_TEST_SUITE_P(
    Levels, ThrowLevels,
    ::testing::Values(ThrowLevel{2, "Phone", {-6.2f, 0, 3.4f}, "Levels/L2/AquariumTarget", {-9.5f, 0, 6}},
                      ThrowLevel{3, "JewelleryBox", {-1, 0, -6.5f}, "Levels/L3/WindowTarget", {-10, 0, 4.5f}},
                      ThrowLevel{7, "", {}, "Levels/L7/GasBottle", {6.4f, 0, 6.2f}},
                      ThrowLevel{8, "", {}, "Levels/L8/Items/Laptop", {6.2f, 0, -6.3f}}),
    [](const ::testing::TestParamInfo<ThrowLevel>& instance) { return "Level" + std::to_string(instance.param.level); });

}  // namespace
}  // namespace tiptoe
