// Every root of an incoming scene wakes, whatever the one-per-run managers before it do in their
// Awake: the game manager and the audio manager move themselves to the survivors, a duplicate game
// manager destroys itself, a second clip registry moves aside.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "audio/audio_clips_source.h"
#include "audio/audio_manager.h"
#include "audio/sound_manager.h"
#include "core/game_content.h"
#include "core/game_manager.h"
#include "core/scene_names.h"
#include "core/storage_keys.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/headless_mixer.h"
#include "platform/frame/engine.h"
#include "platform/log/debug_log.h"
#include "platform/render/camera.h"
#include "platform/storage/prefs.h"
#include "support/recorder.h"

namespace tiptoe {
namespace {

using testing::AddRecorder;
using testing::Journal;
using ::testing::IsSupersetOf;

TEST(SceneWake, RootsAfterManagersThatMoveOrDestroyThemselvesStillAwakeAndStart) {
  Journal journal;  // outlives the engine, whose teardown still writes to it
  Engine engine;
  LogCapture log;
  // Each scene: a manager, then a root that must wake.
  auto scene = [&](const char* name, auto addManager) {
    engine.scenes().Register(name, [&journal, name, addManager] {
      addManager(*GameObject::Create("Manager"));
      AddRecorder(*GameObject::Create("After"), journal, name);
    });
  };
  scene("FirstVisit", [](GameObject& o) { o.AddComponent<GameManager>(); });
  scene("SecondVisit", [](GameObject& o) { o.AddComponent<GameManager>(); });  // the duplicate
  scene("FirstRegistry", [](GameObject& o) { o.AddComponent<AudioClipsSource>(); });
  scene("SecondRegistry", [](GameObject& o) {
    o.AddComponent<AudioClipsSource>();  // moves aside: the first one is still registered
    o.AddComponent<AudioClipsSource>();
  });
  scene("Audio", [](GameObject& o) { o.AddComponent<AudioManager>(); });
  for (const char* name : {"FirstVisit", "SecondVisit", "FirstRegistry", "SecondRegistry", "Audio"}) {
    SCOPED_TRACE(name);
    journal.clear();
    engine.scenes().LoadScene(name);
    engine.RunFrames(2);
    const std::string n = name;
    EXPECT_THAT(journal, IsSupersetOf({n + ".Awake", n + ".OnEnable", n + ".Start", n + ".Update"}));
  }
}

TEST(SceneWake, TheMainMenuHasItsMainCameraOnEveryVisit) {
  Engine engine;
  LogCapture log;
  InstallGameContent(engine, TIPTOE_CONTENT_DIR);
  Prefs::SetString(StorageKeys::PlayerName, "Sam");
  for (int visit = 1; visit <= 2; ++visit) {
    SCOPED_TRACE(visit);
    engine.scenes().LoadScene(SceneNames::LevelSelection);
    engine.RunFrames(2);
    engine.scenes().LoadScene(SceneNames::MainMenu);
    engine.RunFrames(2);
    ASSERT_EQ(engine.scenes().ActiveSceneName(), SceneNames::MainMenu);
    ASSERT_NE(Camera::main(), nullptr);
    EXPECT_EQ(Camera::main()->gameObject()->scene()->name(), SceneNames::MainMenu);
  }
}

TEST(SceneWake, TheSoundManagerMadeOnFirstUsePlaysItsDefaultMusicFromContent) {
  Engine engine;
  LogCapture log;
  InstallGameContent(engine, TIPTOE_CONTENT_DIR);
  SoundManager* sound = SoundManager::Instance();
  ASSERT_NE(sound, nullptr);
  ASSERT_TRUE(sound->DefaultBGClip());
  sound->Play();
  engine.Step(1.0 / 60);
  EXPECT_EQ(log.CountContaining(LogLevel::Warning, "Default Audio Clip is required"), 0);
  EXPECT_EQ(AudioSystem::Current().headless()->CountPlaying(sound->DefaultBGClip()->name), 1);
}

}  // namespace
}  // namespace tiptoe
