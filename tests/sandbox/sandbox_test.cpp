// The sandbox house end to end, headless: loaded from its file with the navmesh baked, played for
// 30 s of game time, the guard walks his rounds through the doorway trigger and the HUD button
// brings its panel in.

#include <gtest/gtest.h>

#include "core/game_content.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/headless_mixer.h"
#include "platform/frame/engine.h"
#include "platform/input/input_feed.h"
#include "platform/log/debug_log.h"
#include "platform/navigation/navigation_system.h"
#include "platform/objects/game_object.h"
#include "platform/storage/prefs.h"
#include "sandbox/trigger_log.h"
#include "sandbox/waypoint_patrol.h"
#include "testing/ui_test_driver.h"

namespace tiptoe {
namespace {

TEST(Sandbox, PlaysForThirtySecondsWithTheGuardOnHisRoundsTheTriggerLoggingAndThePanelShowing) {
  Engine engine;
  LogCapture log;
  InstallGameContent(engine, TIPTOE_CONTENT_DIR);
  engine.scenes().LoadScene("Sandbox");
  engine.Step(1.0 / 60);
  ASSERT_EQ(engine.scenes().ActiveSceneName(), "Sandbox");
  ASSERT_TRUE(engine.System<NavigationSystem>().HasMesh());

  GameObject* panel = GameObject::Find("HUD/InfoPanel");
  ASSERT_NE(panel, nullptr);
  EXPECT_FLOAT_EQ(panel->transform().localScale().x, 0.0f);
  ASSERT_TRUE(ClickButton("HUD/ToggleButton"));

  engine.RunFor(30.0);

  EXPECT_NEAR(panel->transform().localScale().x, 1.0f, 1e-4);
  auto* patrol = GameObject::Find("Guard")->GetComponent<WaypointPatrol>();
  EXPECT_GE(patrol->loopsCompleted(), 1);
  EXPECT_GE(log.Count(LogLevel::Info, "'Guard' finished patrol round 1"), 1);
  auto* trigger = GameObject::Find("DoorwayTrigger")->GetComponent<TriggerLog>();
  EXPECT_GE(trigger->entered, 2);  // through the doorway and back each round
  EXPECT_EQ(trigger->entered, trigger->left);
  EXPECT_GE(log.Count(LogLevel::Info, "'Guard' entered 'DoorwayTrigger'"), 2);
  // The scene's music plays on through the sound manager.
  HeadlessMixer& mixer = *AudioSystem::Current().headless();
  EXPECT_EQ(mixer.CountPlaying("GamePlayMusic"), 1);
  EXPECT_EQ(log.CountContaining(LogLevel::Error, ""), 0);
}

TEST(Sandbox, APlayerHoldingForwardWalksThroughTheDoorIntoTheBedroom) {
  Engine engine;
  LogCapture log;
  InstallGameContent(engine, TIPTOE_CONTENT_DIR);
  engine.scenes().LoadScene("Sandbox");
  engine.Step(1.0 / 60);
  GameObject* player = GameObject::Find("Player");
  ASSERT_NE(player, nullptr);
  ASSERT_LT(player->transform().position().x, -3.0f);

  InputFeed::SetKey(Key::W, true);
  float furthest = player->transform().position().x;
  for (int frame = 0; frame < 6 * 60; ++frame) {
    engine.Step(1.0 / 60);
    furthest = std::max(furthest, player->transform().position().x);
  }
  InputFeed::SetKey(Key::W, false);
  EXPECT_GT(furthest, 1.0f);  // past the middle wall at x = 0
  EXPECT_LT(furthest, 6.0f);  // and not through the far wall
  EXPECT_NEAR(player->transform().position().y, 0.0f, 0.15f);  // on the floor all the way
}

}  // namespace
}  // namespace tiptoe
