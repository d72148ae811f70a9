/*
 * Checks AudioSource through the voices it creates in a HeadlessMixer. The fixture sets up one
 * source and two short clips; the tests play, pause, stop or disable the source, run the engine to
 * let time pass, and count the voices by clip name or by source id. The main clip and each
 * one-shot are separate voices, so several can run on one source.
 */
#include <gtest/gtest.h>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/headless_mixer.h"
#include "platform/frame/engine.h"
#include "platform/log/debug_log.h"
#include "platform/objects/game_object.h"

namespace tiptoe {
namespace {

AudioClipPtr Clip(const char* name, float seconds) {
  AudioClip clip;
  clip.length = seconds;
  clip.recipe = "tone";
  return AudioClips::Register(name, std::move(clip));
}

class AudioSourceTest : public ::testing::Test {
 protected:
  // Automatic play is off, so in these tests a sound starts only when asked for, until one test
  // turns it back on.
  AudioSourceTest() {
    source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    source->playOnAwake = false;
  }
  // Looked up on each call and dereferenced unchecked, so it requires the current mixer to be a
  // headless one.
  HeadlessMixer& Mixer() { return *AudioSystem::Current().headless(); }

  Engine engine;
  AudioSource* source;
  AudioClipPtr step = Clip("test.step", 1.0f);
  AudioClipPtr music = Clip("test.music", 0.5f);
};

TEST_F(AudioSourceTest, OneShotsOverlapAndStopCutsThemAllWithTheMainClip) {
  source->clip = music;
  source->loop = true;
  source->Play();
  source->PlayOneShot(step);
  engine.RunFor(0.5);
  source->PlayOneShot(step, 0.5f);
  engine.Step(1.0 / 60);
  EXPECT_EQ(Mixer().CountPlaying("test.step"), 2);
  // Half a second in, the first one-second step is still running, so two steps and the looping
  // music make three voices.
  EXPECT_EQ(Mixer().CountPlaying(source->Id()), 3);

  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(Mixer().Voices().empty());
}

TEST_F(AudioSourceTest, OneShotsEndAfterTheirLengthWhileALoopRunsOnEvenWhenTimeStops) {
  source->clip = music;
  source->loop = true;
  source->Play();
  source->PlayOneShot(step);
  Time::SetTimeScale(0);  // a pause panel: sound keeps real time
  // The checks at 0.9 s and 1.1 s lie on either side of the step's one-second length.
  engine.RunFor(0.9);
  EXPECT_EQ(Mixer().CountPlaying("test.step"), 1);
  engine.RunFor(0.2);
  EXPECT_EQ(Mixer().CountPlaying("test.step"), 0);
  engine.RunFor(3);
  EXPECT_EQ(Mixer().CountPlaying("test.music"), 1);

  source->loop = false;
  source->Play();  // the same clip once
  engine.RunFor(0.6);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PausedTimeDoesNotCount) {
  source->PlayOneShot(step);
  engine.RunFor(0.5);
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  engine.RunFor(5);
  source->UnPause();
  // Played time is 0.5 + 0.4 = 0.9 s here, and 1.1 s after the next run; the 5 s of pause add
  // nothing.
  engine.RunFor(0.4);
  EXPECT_TRUE(source->isPlaying());
  engine.RunFor(0.2);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, ADisabledSourcePlaysNothingAndDisablingStopsIt) {
  source->clip = music;
  source->loop = true;
  source->Play();
  source->PlayOneShot(step);
  source->SetEnabled(false);
  EXPECT_TRUE(Mixer().Voices().empty());

  LogCapture capture;
  source->Play();
  source->PlayOneShot(step);
  EXPECT_TRUE(Mixer().Voices().empty());
  // Play and PlayOneShot are each refused with a warning of their own.
  EXPECT_EQ(capture.CountContaining(LogLevel::Warning, "disabled AudioSource on 'Speaker'"), 2);

  source->playOnAwake = true;
  source->SetEnabled(true);  // becoming enabled starts the main clip
  EXPECT_EQ(Mixer().CountPlaying("test.music"), 1);
  source->gameObject()->SetActive(false);
  EXPECT_TRUE(Mixer().Voices().empty());
}

TEST_F(AudioSourceTest, VolumeIsClampedAndReachesPlayingVoices) {
  source->PlayOneShot(step, 0.5f);
  source->volume = 3;  // a direct write, as a tween or scene file does
  // The direct write bypasses SetVolume, so the clamp is applied during the step.
  engine.Step(1.0 / 60);
  EXPECT_FLOAT_EQ(source->volume, 1);
  source->SetVolume(0.5f);
  // Source volume 0.5 times the one-shot's own 0.5. No step runs in between, so the setter must
  // reach the voice at once.
  EXPECT_FLOAT_EQ(Mixer().Voices().at(0).volume(), 0.25f);
  source->SetMute(true);
  EXPECT_FLOAT_EQ(Mixer().Voices().at(0).volume(), 0);
  EXPECT_TRUE(source->isPlaying());  // muted still plays, silently
}

}  // namespace
}  // namespace tiptoe
