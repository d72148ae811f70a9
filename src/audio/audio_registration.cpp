/*
 * Registers the audio components so that scene files can name them; RegisterGameTypes calls it at
 * start-up.
 */
#include "core/game_types.h"

#include "audio/audio_clips_source.h"
#include "audio/audio_manager.h"
#include "audio/scene_music.h"
#include "audio/sound_manager.h"
#include "platform/objects/type_registry.h"

namespace tiptoe {

void RegisterGameAudioTypes() {
  RegisterTypes<AudioClipsSource, AudioManager, SceneMusic, SoundManager>();
}

}  // namespace tiptoe
