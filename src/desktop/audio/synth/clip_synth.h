#pragma once
// Turns clips into PCM for a sound device: a clip's own samples as they are, or its recipe
// (clip_recipes.h) rendered for exactly the clip's length. Rendering is deterministic (noise is
// seeded by the clip's name) and each clip is levelled so that its loudest sample sits at the
// recipe's volume: never silent, never clipping. Looping music renders its echo around the end
// of the clip, so the loop point does not click.

#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/log/result.h"

namespace tiptoe {

struct Pcm {
  int frequency = 44100;      // samples per second per channel
  int channels = 1;
  std::vector<float> samples;  // interleaved, -1…1
  float seconds() const {
    return frequency > 0 && channels > 0 ? static_cast<float>(samples.size()) / static_cast<float>(frequency * channels) : 0;
  }
};

// Fails, with the reason, for a clip with neither samples nor a known recipe, or with a sample
// rate or channel count that cannot play.
Result<Pcm> RenderClip(const AudioClip& clip);

}  // namespace tiptoe
