#pragma once
// The menu scenes as a player meets them: the game's own content in a fresh engine with a
// memory-only store, played through the UI test driver.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/game_content.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/headless_mixer.h"
#include "platform/frame/engine.h"
#include "platform/log/debug_log.h"
#include "platform/objects/game_object.h"
#include "platform/services/services.h"
#include "platform/storage/prefs.h"
#include "testing/ui_test_driver.h"

namespace tiptoe::testing {

class MenuScenes : public ::testing::Test {
 protected:
  ScopedServices services;  // a fresh backend kept in memory, house ads
  Engine engine;
  LogCapture log;

  void SetUp() override { InstallGameContent(engine, TIPTOE_CONTENT_DIR); }

  // Loads the scene and runs its first frame.
  void Open(std::string_view scene) {
    engine.scenes().LoadScene(std::string(scene));
    engine.Step(kUiTestFrame);  // the switch
    engine.Step(kUiTestFrame);  // the first frame of the scene's components
    ASSERT_EQ(engine.scenes().ActiveSceneName(), scene);
  }
  void Run(double seconds) { engine.RunFor(seconds); }
  bool RunUntilScene(std::string_view name, int maxFrames = 240) {
    for (int i = 0; i < maxFrames && engine.scenes().ActiveSceneName() != name; ++i) engine.Step(kUiTestFrame);
    return engine.scenes().ActiveSceneName() == name;
  }

  static GameObject* Object(std::string_view path) {
    GameObject* found = GameObject::Find(path);
    EXPECT_NE(found, nullptr) << path;
    return found;
  }
  static bool Active(std::string_view path) {
    GameObject* found = GameObject::Find(path);
    return found && found->activeInHierarchy();
  }
  // The scale of a panel's window (its first child).
  static float WindowScale(std::string_view panel) {
    GameObject* p = GameObject::Find(panel);
    return p ? p->transform().GetChild(0)->localScale().x : -1;
  }

  HeadlessMixer& Mixer() { return *AudioSystem::Current().headless(); }
  // Clicks that started in the frame just run (they count their time from its end).
  int FreshClicks() {
    int n = 0;
    for (const VoiceInfo& v : Mixer().Voices()) n += (v.clip && v.clip->name == "ButtonClick" && v.elapsed == 0) ? 1 : 0;
    return n;
  }
  int Clicks() { return Mixer().CountPlaying("ButtonClick"); }
};

}  // namespace tiptoe::testing
