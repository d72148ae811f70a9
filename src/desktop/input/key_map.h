#pragma once
// SDL's physical key positions onto the game's keys, so WASD stays under the left hand on any
// keyboard layout (typed text arrives separately, as text).

#include <SDL.h>

#include <optional>

#include "platform/input/key.h"

namespace tiptoe {

std::optional<Key> KeyForScancode(SDL_Scancode scancode);

}  // namespace tiptoe
