#include "platform/render/render_settings.h"

#include "platform/frame/engine.h"

namespace tiptoe {
namespace {

class RenderSettingsState : public EngineSystem {
 public:
  RenderEnvironment environment;
};

}  // namespace

RenderEnvironment& RenderSettings::Current() { return Engine::Current().System<RenderSettingsState>().environment; }

}  // namespace tiptoe
