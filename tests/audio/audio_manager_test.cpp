/*
 * Exercises AudioManager through the headless mixer: a test calls the manager, steps the engine,
 * and counts the voices that play a given clip. The sound and music switches are static flags,
 * shared by every manager, while the song's source is reached through the one instance that
 * survives. Clips are made with a name and a length, and the name is what the mixer is asked for.
 */
#include <gtest/gtest.h>

#include "audio/audio_manager.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/headless_mixer.h"
#include "platform/frame/engine.h"
#include "platform/objects/game_object.h"
#include "platform/ui/image.h"
#include "support/clips.h"

namespace tiptoe {
namespace {

class AudioManagerTest : public ::testing::Test {
 protected:
  Engine engine;
  AudioManager* manager = nullptr;
  Image* soundButton = nullptr;
  AudioClipPtr song = testing::Clip("song", 20);
  AudioClipPtr chime = testing::Clip("chime", 1);

  void SetUp() override {
    // These flags are static and some tests end with one of them off, so each test has to switch
    // both on again first.
    AudioManager::IsSoundOn = AudioManager::IsMusicOn = true;
    manager = GameObject::Create("Audio")->AddComponent<AudioManager>();
    manager->SoundBtnEnabledImage = "SoundOn";
    manager->SoundBtnDisabledImage = "SoundOff";
    manager->MusicBtnEnabledImage = "MusicOn";
    manager->MusicBtnDisabledImage = "MusicOff";
    soundButton = GameObject::Create("SoundButton")->AddComponent<Image>();
  }
  int Playing(const char* clip) { return AudioSystem::Current().headless()->CountPlaying(clip); }
};

TEST_F(AudioManagerTest, KeepsTheFirstManagerAndIsNotTheClipRegistry) {
  // A Ref and not a plain pointer, because it turns false once the object is destroyed, which is
  // checked after a step.
  Ref<GameObject> second = GameObject::Create("Audio 2");
  second->AddComponent<AudioManager>();
  engine.Step(0.016);
  EXPECT_EQ(AudioManager::Instance.Get(), manager);
  EXPECT_FALSE(second);
  EXPECT_NE(AudioClipsSource::Instance.Get(), manager);
}

TEST_F(AudioManagerTest, TogglesFlipTheirFlagAndShowItOnTheButton) {
  manager->SoundToggling("SoundButton");
  EXPECT_FALSE(AudioManager::IsSoundOn);
  EXPECT_EQ(soundButton->sprite, "SoundOff");
  manager->SoundToggling("SoundButton");
  EXPECT_EQ(soundButton->sprite, "SoundOn");
  manager->MusicToggling("SoundButton");
  EXPECT_FALSE(AudioManager::IsMusicOn);
  EXPECT_EQ(soundButton->sprite, "MusicOff");
}

TEST_F(AudioManagerTest, MusicOffLoadsTheSongWithoutPlayingAndMusicOnPlaysIt) {
  manager->MusicToggling("SoundButton");
  manager->PlaySingleBg(song, 0.5f, false);
  engine.Step(0.016);
  EXPECT_EQ(Playing("song"), 0);
  ASSERT_TRUE(manager->SoundSource);
  EXPECT_TRUE(manager->SoundSource->loop);
  EXPECT_EQ(manager->SoundSource->gameObject()->name(), "song");
  manager->MusicToggling("SoundButton");
  engine.Step(0.016);
  EXPECT_EQ(Playing("song"), 1);
}

TEST_F(AudioManagerTest, AfterStopSingleOnlyTheSameSongResumesWhereItWasANewOneStartsFromItsBeginning) {
  auto playedOf = [](const char* clip) {
    for (const VoiceInfo& v : AudioSystem::Current().headless()->Voices())
      if (v.clip && v.clip->name == clip && !v.paused) return v.elapsed;
    // The -1 for no voice would also pass the check for less than 0.1 below, so that check relies
    // on the count of 1 before it.
    return -1.0f;
  };
  manager->PlaySingleBg(song, 1, true);
  engine.RunFor(1.0);
  manager->StopSingle();
  EXPECT_TRUE(manager->SoundSource->isPaused());
  manager->PlaySingleBg(song, 1, true);
  engine.Step(0.016);
  EXPECT_EQ(Playing("song"), 1);
  EXPECT_FALSE(manager->SoundSource->isPaused());
  // A resumed song stands at about 1.0 s, a restarted one at about 0.016 s.
  EXPECT_GT(playedOf("song"), 0.9f);

  AudioClipPtr other = testing::Clip("other", 20);
  manager->StopSingle();
  manager->PlaySingleBg(other, 1, true);
  engine.Step(0.016);
  EXPECT_EQ(Playing("song"), 0);
  EXPECT_EQ(Playing("other"), 1);
  EXPECT_LT(playedOf("other"), 0.1f);
}

TEST_F(AudioManagerTest, EffectsDoNotRestartWhilePlayingAndStayQuietWhenSoundIsOff) {
  manager->PlaySingleSfx(chime, 1);
  manager->PlaySingleSfx(chime, 1);
  engine.Step(0.016);
  EXPECT_EQ(Playing("chime"), 1);
  // Without this stop the 1 s chime from above would still be counted and hide whether the next
  // request was refused.
  manager->StopSFx();
  AudioManager::IsSoundOn = false;
  manager->PlaySingleSfx(chime, 1);
  engine.Step(0.016);
  EXPECT_EQ(Playing("chime"), 0);
}

}  // namespace
}  // namespace tiptoe
