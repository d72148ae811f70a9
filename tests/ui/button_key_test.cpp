/*
 * Checks the components that tie HUD buttons to the keyboard and show or hide controls by
 * platform. The tests build a HudScene, attach the component to an object in it, feed keys through
 * InputFeed and step frames, then look at the level, the log or the object's active flag. Input is
 * seen when a frame runs, so a key change without a frame after it has no effect yet.
 */
#include <gtest/gtest.h>

#include "platform/application/application.h"
#include "platform/input/input_feed.h"
#include "ui/button_key.h"
#include "ui/hud_scene.h"

namespace tiptoe {
namespace {

using ui_test::HudScene;

// Names are case-sensitive and must match whole: e, F13, F1x and the empty name give no key.
TEST(ButtonKey, KeyNamesReadAsTheKeysTheyName) {
  struct Case {
    const char* name;
    std::optional<Key> key;
  };
  const Case cases[] = {{"E", Key::E},          {"Q", Key::Q},           {"7", Key::Alpha7},
                        {"F12", Key::F12},      {"Space", Key::Space},   {"Enter", Key::Enter},
                        {"Escape", Key::Escape}, {"Left", Key::LeftArrow}, {"e", std::nullopt},
                        {"F13", std::nullopt},  {"F1x", std::nullopt},   {"", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(ButtonKey::KeyNamed(c.name), c.key) << c.name;
}

TEST(ButtonKey, TheKeyPressesTheButtonOnlyWhileThePlayerCanPressItToo) {
  HudScene s;
  s.Run(0.3);
  GameObject* ok = HudScene::Box(s.ui->ObjectivePannel.Get())->transform().Find("OK")->gameObject();
  ok->AddComponent<ButtonKey>()->key = "Space";
  // Down and up each get their own frame, so the next call starts as a new press.
  auto press = [&] {
    InputFeed::SetKey(Key::Space, true);
    s.Frame();
    InputFeed::SetKey(Key::Space, false);
    s.Frame();
  };
  ok->GetComponent<Button>()->interactable = false;
  press();
  EXPECT_FALSE(s.level->LevelStarted()) << "not interactable";
  ok->GetComponent<Button>()->interactable = true;
  s.hud->GetComponent<Canvas>()->SetEnabled(false);
  press();
  EXPECT_FALSE(s.level->LevelStarted()) << "its canvas is off";
  s.hud->GetComponent<Canvas>()->SetEnabled(true);
  // Both blocks are lifted now, so the same key must work; this shows that the earlier refusals
  // came from the blocks.
  InputFeed::SetKey(Key::Space, true);
  s.Frame();
  s.Run(0.5);  // held: one press
  InputFeed::SetKey(Key::Space, false);
  EXPECT_TRUE(s.level->LevelStarted());
  EXPECT_FALSE(s.ui->ObjectivePannel->activeSelf());
}

TEST(ButtonKey, AnUnknownKeyNameIsReportedWithTheButtonsPath) {
  HudScene s;
  GameObject* button = HudScene::Make("Steal", s.hud);
  button->AddComponent<ButtonKey>()->key = "Ctrl";
  s.Frame();
  EXPECT_EQ(s.log.CountContaining(LogLevel::Error, "ButtonKey on 'HUD/Steal': 'Ctrl' is not a key"), 1);
}

TEST(KeyHint, KeyLabelsShowWhereThereIsAKeyboardAndTouchControlsWhereThereIsNot) {
  for (const char* platform : {"Linux", "Headless", "Android", "iOS"}) {
    HudScene s;
    // Set before the components are added, because their effect is checked without running a
    // frame.
    Application::SetPlatform(platform);
    const bool touch = std::string(platform) == "Android" || std::string(platform) == "iOS";
    GameObject* hint = HudScene::Make("Hint", s.hud);
    hint->AddComponent<KeyHint>();
    GameObject* joystick = HudScene::Make("Joystick", s.hud);
    joystick->AddComponent<TouchOnly>();
    EXPECT_EQ(hint->activeSelf(), !touch) << platform;
    EXPECT_EQ(joystick->activeSelf(), touch) << platform;
    // The platform outlives the scene, so it is put back for the tests that follow.
    Application::SetPlatform("Headless");
  }
}

}  // namespace
}  // namespace tiptoe
