/*
 * Turns the clip name set on the component into the registry's clip and starts it as background
 * music.
 */
#include "audio/scene_music.h"

#include "audio/audio_clips_source.h"
#include "audio/sound_manager.h"

namespace tiptoe {

void SceneMusic::Describe(TypeBuilder<SceneMusic>& type) { type.Field("clip", &SceneMusic::clip); }

void SceneMusic::Start() {
  AudioClipsSource* registry = AudioClipsSource::Instance.Get();
  const FieldInfo* field = TypeOf<AudioClipsSource>().FindField(clip);
  // Only an asset field may pass, because its address is cast straight to a clip pointer below.
  if (!registry || !field || field->type->kind != FieldKind::Asset) {
    Debug::LogError("SceneMusic on '" + gameObject()->Path() + "' has no registry clip '" + clip + "' to play");
    return;
  }
  const auto& music = *static_cast<const AudioClipPtr*>(field->address(registry));
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayBackgroundMusic(music);
}

}  // namespace tiptoe
