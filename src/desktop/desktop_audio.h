#pragma once
// Chooses the engine's mixer for a desktop run: the sound device through SdlMixer, or, with no
// device (or SDL_AUDIODRIVER=dummy, which would play into nothing), the headless mixer, so the
// game runs on silently. Either way one log line says which.

#include <memory>

#include "platform/audio/mixer.h"

namespace tiptoe {

std::unique_ptr<Mixer> MakeDesktopMixer();

// PrepareDesktopAudio (desktop_app.h), then starts the running engine's audio. Audio that started earlier without the
// desktop factory keeps its mixer, with a warning. Returns whether the device mixer plays.
bool InstallDesktopAudio();

// Restores the headless mixer factory for engines made afterwards.
void UninstallDesktopAudio();

}  // namespace tiptoe
