#pragma once
// The runtime's component types, made known by name (to scene files, bindings and calls by name)
// by one call at start-up in each front end and test main. Each module lists its own types in its
// <module>_registration.cpp; the types describe their fields and operations themselves.

namespace tiptoe {

// Every module's types. Calling it again changes nothing.
void RegisterPlatformTypes();

void RegisterAnimationTypes();
void RegisterAudioTypes();
void RegisterInputTypes();
void RegisterNavigationTypes();
void RegisterPhysicsTypes();
void RegisterRenderTypes();
void RegisterServiceTypes();
void RegisterUiTypes();

}  // namespace tiptoe
