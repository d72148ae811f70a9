#pragma once
// Named clips of a given length for tests that only need the mixer to time them.

#include <memory>

#include "platform/audio/audio_clip.h"

namespace tiptoe::testing {

inline AudioClipPtr Clip(const char* name, float seconds) {
  AudioClip clip;
  clip.name = name;
  clip.length = seconds;
  return std::make_shared<const AudioClip>(clip);
}

}  // namespace tiptoe::testing
