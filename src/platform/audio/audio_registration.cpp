/*
 * Adds AudioSource, the one type listed here, to the type registry.
 */
#include "platform/platform_types.h"

#include "platform/audio/audio_source.h"
#include "platform/objects/type_registry.h"

namespace tiptoe {

void RegisterAudioTypes() {
  RegisterTypes<AudioSource>();
}

}  // namespace tiptoe
