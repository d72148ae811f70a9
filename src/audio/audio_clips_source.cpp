/*
 * Gives the registry's clip slots their names for lookup and publishes one registry through the
 * static Instance. Readers go through that Instance in two ways: SceneMusic finds a slot by its
 * name, effect_clips by member pointer.
 */
#include "audio/audio_clips_source.h"

#include "platform/objects/game_object.h"

namespace tiptoe {

void AudioClipsSource::Describe(TypeBuilder<AudioClipsSource>& type) {
  // SceneMusic matches these strings at run time, letter for letter. A scene that asks for a name
  // changed here gets an error line and no music, so odd spellings such as "typewritterEfect"
  // belong to the name.
  type.Field("MainMenuClip", &AudioClipsSource::MainMenuClip)
      .Field("LevelSelectionClip", &AudioClipsSource::LevelSelectionClip)
      .Field("GamePlayClip", &AudioClipsSource::GamePlayClip)
      .Field("PlayButtonClick", &AudioClipsSource::PlayButtonClick)
      .Field("CloseButtonClip", &AudioClipsSource::CloseButtonClip)
      .Field("GenericButtonClip", &AudioClipsSource::GenericButtonClip)
      .Field("LevelFailedClip", &AudioClipsSource::LevelFailedClip)
      .Field("LevelSuccessClip", &AudioClipsSource::LevelSuccessClip)
      .Field("AchievementUnlockedClip", &AudioClipsSource::AchievementUnlockedClip)
      .Field("JumpScars", &AudioClipsSource::JumpScars)
      .Field("typewritterEfect", &AudioClipsSource::typewritterEfect)
      .Field("grab", &AudioClipsSource::grab)
      .Field("doorOpen", &AudioClipsSource::doorOpen)
      .Field("Rain", &AudioClipsSource::Rain)
      .Field("LevelFail", &AudioClipsSource::LevelFail)
      .Field("LevelComplete", &AudioClipsSource::LevelComplete)
      .Field("Punch", &AudioClipsSource::Punch)
      .Field("Running", &AudioClipsSource::Running)
      .Field("boyScream", &AudioClipsSource::boyScream)
      .Field("wohAh", &AudioClipsSource::wohAh)
      .Field("GirlScream", &AudioClipsSource::GirlScream)
      .Field("Fire", &AudioClipsSource::Fire)
      .Field("Laptop", &AudioClipsSource::Laptop)
      .Field("Angry", &AudioClipsSource::Angry)
      .Field("Die", &AudioClipsSource::Die)
      .Field("Attack", &AudioClipsSource::Attack)
      .Field("GlassBreak", &AudioClipsSource::GlassBreak)
      .Field("Gun", &AudioClipsSource::Gun);
}

// The first registry to wake while Instance is empty claims it. If A wakes and then B, readers go
// on getting A's clips for as long as A exists.
void AudioClipsSource::Awake() {
  // A registry destroyed with its scene reads empty, so the next scene's registry takes over.
  if (!Instance) Instance = this;
  else DontDestroyOnLoad(gameObject());
}

}  // namespace tiptoe
