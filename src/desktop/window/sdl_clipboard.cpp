/*
 * Puts text on the system clipboard through SDL, logging SDL's error as a warning when that fails.
 */
#include "desktop/window/sdl_clipboard.h"

#include <SDL.h>

#include "platform/log/debug_log.h"

namespace tiptoe {

bool SdlClipboard::SetText(const std::string& text) {
  if (SDL_SetClipboardText(text.c_str()) == 0) return true;
  Debug::LogWarning(std::string("The clipboard refused the text: ") + SDL_GetError());
  return false;
}

}  // namespace tiptoe
