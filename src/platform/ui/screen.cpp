/*
 * Size reads go to the current engine's ScreenState and fall back to the defaults without an
 * engine; SetResolution has no such fallback, so it needs one.
 */
#include "platform/ui/screen.h"

#include <algorithm>

#include "platform/frame/engine.h"

namespace tiptoe {
int Screen::width() { return Engine::Exists() ? Engine::Current().System<ScreenState>().width : kDefaultWidth; }

int Screen::height() { return Engine::Exists() ? Engine::Current().System<ScreenState>().height : kDefaultHeight; }

void Screen::SetResolution(int width, int height) {
  ScreenState& state = Engine::Current().System<ScreenState>();
  state.width = std::max(width, 1);
  state.height = std::max(height, 1);
}

}  // namespace tiptoe
