#pragma once
// The scene's clip registry played through the sound manager's effects source, by field
// (&AudioClipsSource::Running, …). Without a registry, the clip or a sound manager nothing plays.

#include "audio/audio_clips_source.h"

namespace tiptoe::effect_clips {

using ClipField = AudioClipPtr AudioClipsSource::*;

// The registry's clip, or empty.
AudioClipPtr Clip(ClipField field);
// Plays it once.
void Play(ClipField field);
// Stops the effects source (whatever it plays, as its stop does).
void Stop(ClipField field);

}  // namespace tiptoe::effect_clips
