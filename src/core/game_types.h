#pragma once
// The game's component types, made known by name to its scene files by one call at start-up in
// each front end and test main. Each folder lists its own types in its <folder>_registration.cpp.

namespace tiptoe {

// The runtime's types and every game folder's: all that the game's scenes name. Calling it again
// changes nothing.
void RegisterGameTypes();

void RegisterAiTypes();
void RegisterCoreTypes();
void RegisterGameAudioTypes();
void RegisterGameServiceTypes();
void RegisterGameUiTypes();
void RegisterLevelTypes();
void RegisterMenuTypes();
void RegisterPlayerTypes();
void RegisterSandboxTypes();

}  // namespace tiptoe
