#pragma once
// The mixer for a desktop run: the sound device through SdlMixer, or, with no device (or
// SDL_AUDIODRIVER=dummy, which would play into nothing), the headless mixer, so the game runs on
// silently. Either way one log line says which. RunDesktop swaps it into the engine's audio for
// the length of the run (AudioSystem::ReplaceMixer), or the app's main gives it to the engine it
// makes (EngineSetup::mixer).

#include <memory>

#include "platform/audio/mixer.h"

namespace tiptoe {

std::unique_ptr<Mixer> MakeDesktopMixer();

}  // namespace tiptoe
