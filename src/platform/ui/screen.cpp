#include "platform/ui/screen.h"

#include <algorithm>

#include "platform/frame/engine.h"

namespace tiptoe {
namespace {

// Kept per engine so one test's resolution never leaks into the next.
class ScreenState : public EngineSystem {
 public:
  int width = Screen::kDefaultWidth;
  int height = Screen::kDefaultHeight;
};

}  // namespace

int Screen::width() { return Engine::Exists() ? Engine::Current().System<ScreenState>().width : kDefaultWidth; }

int Screen::height() { return Engine::Exists() ? Engine::Current().System<ScreenState>().height : kDefaultHeight; }

void Screen::SetResolution(int width, int height) {
  ScreenState& state = Engine::Current().System<ScreenState>();
  state.width = std::max(width, 1);
  state.height = std::max(height, 1);
}

}  // namespace tiptoe
