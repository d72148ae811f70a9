/*
 * Maps a scancode to a game key, by offset for the letters, the digits 1 to 9 and the function
 * keys, and by a switch for the rest. An unmapped key yields nullopt, which the router takes as a
 * key to ignore.
 */
#include "desktop/input/key_map.h"

namespace tiptoe {

std::optional<Key> KeyForScancode(SDL_Scancode scancode) {
  const int s = static_cast<int>(scancode);
  // The offset works only while both enums list the letters in the same unbroken order: C is A + 2
  // in each. The ranges below rely on the same.
  if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z) return static_cast<Key>(static_cast<int>(Key::A) + (s - SDL_SCANCODE_A));
  // SDL counts 1…9 then 0; the game counts 0…9.
  if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9) return static_cast<Key>(static_cast<int>(Key::Alpha1) + (s - SDL_SCANCODE_1));
  if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (s - SDL_SCANCODE_F1));
  switch (scancode) {
    case SDL_SCANCODE_0: return Key::Alpha0;
    case SDL_SCANCODE_UP: return Key::UpArrow;
    case SDL_SCANCODE_DOWN: return Key::DownArrow;
    case SDL_SCANCODE_LEFT: return Key::LeftArrow;
    case SDL_SCANCODE_RIGHT: return Key::RightArrow;
    case SDL_SCANCODE_SPACE: return Key::Space;
    case SDL_SCANCODE_ESCAPE: return Key::Escape;
    case SDL_SCANCODE_RETURN:
    // Both Enter keys become one game key, so the game cannot tell them apart.
    case SDL_SCANCODE_KP_ENTER: return Key::Enter;
    case SDL_SCANCODE_TAB: return Key::Tab;
    case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
    case SDL_SCANCODE_DELETE: return Key::Delete;
    case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT: return Key::RightShift;
    case SDL_SCANCODE_LCTRL: return Key::LeftControl;
    case SDL_SCANCODE_RCTRL: return Key::RightControl;
    default: return std::nullopt;
  }
}

}  // namespace tiptoe
