/*
 * Runs the SDL mixer against a real-time but silent driver and checks how voices, their sources
 * and the channels behind them behave. Each fixture test opens its own mixer, starts voices tagged
 * with a source id, then stops, pauses or rescales them by voice or by source. The last test
 * leaves the fixture aside and checks which mixer the desktop program picks under the same driver
 * setting.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "desktop/audio/desktop_audio.h"
#include "desktop/audio/sdl_mixer.h"
#include "platform/audio/headless_mixer.h"
#include "platform/log/debug_log.h"

namespace tiptoe {
namespace {

AudioClipPtr LongTone(const char* name) {
  AudioClip clip;
  clip.recipe = "tone";
  clip.length = 5;  // far longer than a test takes, so nothing ends by itself meanwhile
  clip.recipeParams = {330};
  return AudioClips::Register(name, std::move(clip));
}

VoiceStart Start(SourceId source, const AudioClipPtr& clip, bool loop = false, float volumeScale = 1) {
  VoiceStart s;
  s.source = source;
  s.clip = clip;
  s.loop = loop;
  s.volumeScale = volumeScale;
  return s;
}

// SDL's dummy audio driver takes the mix in real time without a device: the channels run as on
// a sound card.
class SdlMixerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must come before Open, because SDL looks at the variable when it starts its audio. A failed
    // assertion below ends the test before its body can use an empty mixer.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto opened = SdlMixer::Open();
    ASSERT_TRUE(opened) << opened.error();
    mixer = std::move(*opened);
  }
  std::unique_ptr<SdlMixer> mixer;
  AudioClipPtr music = LongTone("MixerTestMusic");
  AudioClipPtr shot = LongTone("MixerTestShot");
};

TEST_F(SdlMixerTest, OneShotsOverlapAndStoppingTheSourceCutsThemAllButNotOthers) {
  const VoiceId first = mixer->StartVoice(Start(1, shot));
  const VoiceId second = mixer->StartVoice(Start(1, shot));
  const VoiceId other = mixer->StartVoice(Start(2, music, true));
  ASSERT_NE(first, 0u);
  EXPECT_NE(first, second);
  EXPECT_TRUE(mixer->IsVoicePlaying(first));
  EXPECT_TRUE(mixer->IsVoicePlaying(second));
  mixer->StopSource(1);
  mixer->Advance(0.016f);
  EXPECT_FALSE(mixer->IsVoicePlaying(first));
  EXPECT_FALSE(mixer->IsSourcePlaying(1));
  EXPECT_TRUE(mixer->IsVoicePlaying(other));
  // Only the looping voice of source 2 is left, so the count also proves that the second one-shot
  // was cut.
  EXPECT_EQ(mixer->LiveVoices(), 1);
  mixer->StopVoice(other);
  EXPECT_FALSE(mixer->IsSourcePlaying(2));
}

TEST_F(SdlMixerTest, ASourcesVolumeScalesEachOfItsVoicesAndPauseHoldsThem) {
  const VoiceId loud = mixer->StartVoice(Start(1, music, true));
  const VoiceId soft = mixer->StartVoice(Start(1, shot, false, 0.5f));
  EXPECT_NEAR(mixer->VoiceVolume(soft), 0.5f, 0.01f);
  mixer->SetSourceVolume(1, 0.5f);
  EXPECT_NEAR(mixer->VoiceVolume(loud), 0.5f, 0.01f);
  // The voice's own scale and its source's volume multiply: 0.5 * 0.5 = 0.25.
  EXPECT_NEAR(mixer->VoiceVolume(soft), 0.25f, 0.01f);

  mixer->SetSourcePaused(1, true);
  mixer->Advance(0.016f);
  EXPECT_FALSE(mixer->IsVoicePlaying(loud));
  EXPECT_FALSE(mixer->IsSourcePlaying(1));
  EXPECT_EQ(mixer->LiveVoices(), 2) << "paused voices keep their place";
  mixer->SetSourcePaused(1, false);
  EXPECT_TRUE(mixer->IsVoicePlaying(loud));
}

TEST_F(SdlMixerTest, MoreVoicesThanChannelsGetMoreChannels) {
  std::vector<VoiceId> voices;
  for (int i = 0; i < SdlMixer::kChannels + 8; ++i) voices.push_back(mixer->StartVoice(Start(3, shot)));
  // Checked only after the last start, so a mixer that took a channel from an early voice to serve
  // a later one would fail here.
  for (VoiceId v : voices) EXPECT_TRUE(mixer->IsVoicePlaying(v));
}

TEST_F(SdlMixerTest, AClipThatCannotBeRenderedStartsNoVoice) {
  LogCapture log;
  AudioClip broken;
  broken.recipe = "harp";
  // Id 0 means that no voice was started; an unknown recipe and a null clip both end that way
  // instead of failing the caller.
  EXPECT_EQ(mixer->StartVoice(Start(1, AudioClips::Register("MixerTestBroken", broken))), 0u);
  EXPECT_EQ(log.CountContaining(LogLevel::Error, "no known recipe ('harp')"), 1);
  EXPECT_EQ(mixer->StartVoice(Start(1, nullptr)), 0u);
}

TEST(DesktopAudio, TheDummyDriverMeansSilenceThroughTheHeadlessMixer) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  LogCapture log(true);
  const std::unique_ptr<Mixer> mixer = MakeDesktopMixer();
  // SdlMixer::Open accepts the dummy driver, as the fixture shows, but MakeDesktopMixer reads it
  // as a wish for silence and returns the headless mixer.
  EXPECT_NE(dynamic_cast<HeadlessMixer*>(mixer.get()), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Info, "Sound is off: SDL_AUDIODRIVER is 'dummy'"), 1);
}

}  // namespace
}  // namespace tiptoe
