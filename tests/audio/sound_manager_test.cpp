/*
 * Drives the sound manager against the headless mixer and checks which voices sound, what is
 * logged and what is stored. Tests call the manager, step the engine so the mixer catches up, then
 * count voices by clip name. The manager is a singleton made on first lookup, so whatever must
 * exist beforehand, such as placed managers or a stored setting, is set up before that lookup. The
 * parameterized suite at the end therefore runs its own engine instead of using the fixture.
 */
#include <gtest/gtest.h>

#include "audio/sound_manager.h"
#include "core/storage_keys.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/headless_mixer.h"
#include "platform/frame/engine.h"
#include "platform/log/debug_log.h"
#include "platform/storage/prefs.h"
#include "support/clips.h"

namespace tiptoe {
namespace {

using testing::Clip;

class SoundManagerTest : public ::testing::Test {
 protected:
  // gtest builds a new fixture object for every test. The engine is declared first, so it is
  // running before the log capture starts and is destroyed after the clips.
  Engine engine;
  LogCapture log;
  AudioClipPtr music = Clip("music", 30), bang = Clip("bang", 0.5f), thud = Clip("thud", 0.8f);

  // The pointer is dereferenced unchecked: these tests need the headless mixer to be the current
  // audio output.
  HeadlessMixer& Mixer() { return *AudioSystem::Current().headless(); }
  // The first call in a test also creates the manager. Once the manager has been destroyed
  // Instance() returns null, so this helper must not be used after that.
  SoundManager& Manager() { return *SoundManager::Instance(); }
  int Playing(const char* clip) { return Mixer().CountPlaying(clip); }
};

TEST_F(SoundManagerTest, IsCreatedOnFirstUseAndSurvivesSceneChangesWithoutFurtherLogs) {
  // The next scene is empty, so a manager found after the change can only be the one that was
  // carried over.
  engine.scenes().Register("Next", [] {});
  SoundManager* first = SoundManager::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject()->name(), "(singleton) SoundManager");
  EXPECT_TRUE(log.Has(LogLevel::Info,
                      "[Singleton] An instance of SoundManager is needed in the scene, so '(singleton) SoundManager' "
                      "was created with DontDestroyOnLoad."));
  engine.scenes().LoadScene("Next");
  // A scene load takes effect at the end of a frame, so the lookup below needs this step first.
  engine.Step(0.016);
  // Drops the creation message, leaving only what the second lookup might log.
  log.Clear();
  EXPECT_EQ(SoundManager::Instance(), first);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SoundManagerTest, UsesAPlacedManagerAndReportsDuplicatesOnce) {
  // Both managers exist before the first Instance() call, so the lookup has to choose between them
  // rather than create one.
  GameObject::Create("Audio A")->AddComponent<SoundManager>();
  GameObject::Create("Audio B")->AddComponent<SoundManager>();
  SoundManager* found = SoundManager::Instance();
  EXPECT_EQ(found->gameObject()->name(), "Audio A");
  // Repeats the lookup so that the count of 1 below covers two calls: the duplicate error is not
  // logged again.
  EXPECT_EQ(SoundManager::Instance(), found);
  EXPECT_EQ(log.Count(LogLevel::Error,
                      "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
                      "Reopening the scene might fix it."),
            1);
}

TEST_F(SoundManagerTest, AfterItsDestructionEveryCallWarnsAndReturnsNothing) {
  // Manager() creates the object just to have it destroyed; the step gives the destruction a frame
  // to finish.
  Object::Destroy(Manager().gameObject());
  engine.Step(0.016);
  EXPECT_EQ(SoundManager::Instance(), nullptr);
  // Unlike the duplicate error, this warning comes with each lookup, hence two calls and a count
  // of 2.
  EXPECT_EQ(SoundManager::Instance(), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Warning,
                      "[Singleton] Instance 'SoundManager' already destroyed on application quit. Won't create again - "
                      "returning null."),
            2);
}

TEST_F(SoundManagerTest, LabelsItsTwoSourcesOnItsOwnObject) {
  EXPECT_EQ(Manager()._FGAudioSource->label, "(AudioSource)FG");
  EXPECT_EQ(Manager()._BGAudioSource->label, "(AudioSource)BG");
  EXPECT_EQ(Manager()._FGAudioSource->gameObject(), Manager().gameObject());
}

TEST_F(SoundManagerTest, AFreshStoreMeansSoundOnAndBothSourcesPlay) {
  // No setting is written first, so this reads the default.
  EXPECT_TRUE(Manager().EnableSounds());
  Manager().PlayBackgroundMusic(music);
  Manager().PlayEffect(bang);
  engine.Step(0.016);
  EXPECT_EQ(Playing("music"), 1);
  EXPECT_EQ(Playing("bang"), 1);
}

TEST_F(SoundManagerTest, MusicAndEffectsSwitchesSilenceOnlyTheirOwnSource) {
  Manager().PlayBackgroundMusic(music);
  Manager().SetMusicEnabled(false);
  Manager().PlayEffect(bang);
  engine.Step(0.016);
  EXPECT_EQ(Playing("music"), 0);
  EXPECT_EQ(Playing("bang"), 1);

  Manager().SetMusicEnabled(true);
  // The music is started again explicitly; the test does not assume that enabling the source
  // resumes it.
  Manager().PlayBackgroundMusic(music);
  Manager().SetEffectsEnabled(false);
  Manager().PlayEffect(thud);  // a disabled source refuses with a warning
  engine.Step(0.016);
  EXPECT_EQ(Playing("music"), 1);
  EXPECT_EQ(Playing("thud"), 0);
  EXPECT_FALSE(Manager().EffectsEnabled());
  EXPECT_TRUE(Manager().MusicEnabled());
}

TEST_F(SoundManagerTest, VolumesKeepTheLargerOfValueAndZeroAndGiveTheSourceAClampedVolume) {
  struct Case {
    float set, stored, applied;
  };
  // The manager keeps max(value, 0) while the source gets the value limited to 0..1. So 1.7 is
  // stored as 1.7 but applied as 1.0, and -0.5 becomes 0 in both places.
  for (const Case& c : {Case{-0.5f, 0.0f, 0.0f}, Case{1.7f, 1.7f, 1.0f}, Case{0.4f, 0.4f, 0.4f}}) {
    Manager().SetEffectsVolume(c.set);
    Manager().SetMusicVolume(c.set);
    EXPECT_FLOAT_EQ(Manager()._effectsVolume, c.stored);
    EXPECT_FLOAT_EQ(Manager()._musicVolume, c.stored);
    EXPECT_FLOAT_EQ(Manager()._FGAudioSource->volume, c.applied);
    EXPECT_FLOAT_EQ(Manager()._BGAudioSource->volume, c.applied);
  }
}

TEST_F(SoundManagerTest, StopEffectCutsEveryOverlappingOneShotWhateverClipItNames) {
  Manager().PlayEffect(bang);
  Manager().PlayEffect(thud);
  engine.Step(0.016);
  // Both effects must be sounding at this point, or the zero count below would prove nothing.
  ASSERT_EQ(Playing("bang") + Playing("thud"), 2);
  // The music clip was never played as an effect, yet both effects stop: the argument does not
  // select what is cut.
  Manager().StopEffect(music);
  engine.Step(0.016);
  EXPECT_EQ(Playing("bang") + Playing("thud"), 0);
  EXPECT_FALSE(Manager().IsEffectsPlaying());
}

TEST_F(SoundManagerTest, PlayingTheSameMusicAgainRestartsItFromTheBeginning) {
  Manager().PlayBackgroundMusic(music);
  // Moves two seconds into the 30 second clip. A voice that merely went on would show about 2 s
  // elapsed, a restarted one about a single 0.016 s step.
  engine.RunFor(2.0);
  Manager().PlayBackgroundMusic(music);
  engine.Step(0.016);
  // Exactly one voice: the second call did not layer a copy, and the loop below cannot pass by
  // finding nothing to check.
  ASSERT_EQ(Playing("music"), 1);
  for (const VoiceInfo& v : Mixer().Voices())
    if (v.clip == music) {
      EXPECT_LT(v.elapsed, 0.1f);
    }
}

TEST_F(SoundManagerTest, PauseGatesPlayAndIsStoredResumeOpensItAgain) {
  Manager().Pause();
  EXPECT_EQ(Prefs::GetString(StorageKeys::SoundSettings), "False");
  // Play calls made while paused are dropped, not queued: after Resume both are made again, and
  // the total is 2 rather than more.
  Manager().PlayBackgroundMusic(music);
  Manager().PlayEffect(bang);
  engine.Step(0.016);
  EXPECT_EQ(Playing("music") + Playing("bang"), 0);

  Manager().Resume();
  EXPECT_EQ(Prefs::GetString(StorageKeys::SoundSettings), "True");
  Manager().PlayBackgroundMusic(music);
  Manager().PlayEffect(bang);
  engine.Step(0.016);
  EXPECT_EQ(Playing("music") + Playing("bang"), 2);
}

TEST_F(SoundManagerTest, PlayWithoutADefaultClipWarns) {
  Manager().Play();
  EXPECT_TRUE(log.Has(LogLevel::Warning, "Default Audio Clip is required for SoundManager "));
  Manager().SetDefaultBGClip(music);
  Manager().Play();
  engine.Step(0.016);
  EXPECT_EQ(Playing("music"), 1);
}

struct StoredFlagCase {
  const char* stored;
  bool expected;
  bool warns;
};
void PrintTo(const StoredFlagCase& c, std::ostream* out) { *out << "stored \"" << c.stored << "\""; }

class StoredSoundFlag : public ::testing::TestWithParam<StoredFlagCase> {};

TEST_P(StoredSoundFlag, IsReadOnCreation) {
  Engine engine;
  // The flag is read when the manager is created, so the text has to be stored before the first
  // Instance() call.
  Prefs::SetString(StorageKeys::SoundSettings, GetParam().stored);
  LogCapture log;
  EXPECT_EQ(SoundManager::Instance()->EnableSounds(), GetParam().expected);
  // Unreadable text such as "maybe" leaves sound on and warns once, while "false" in lower case is
  // accepted silently.
  EXPECT_EQ(log.CountContaining(LogLevel::Warning, "is neither True nor False"), GetParam().warns ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Texts, StoredSoundFlag,
                         ::testing::Values(StoredFlagCase{"True", true, false}, StoredFlagCase{"False", false, false},
                                           StoredFlagCase{"false", false, false},
                                           StoredFlagCase{"maybe", true, true}, StoredFlagCase{"", true, true}),
                         [](const auto& instance) {
                           // The stored text becomes part of the test's name, and gtest does not
                           // accept an empty name.
                           std::string name = instance.param.stored;
                           return name.empty() ? std::string("Empty") : name;
                         });

}  // namespace
}  // namespace tiptoe
