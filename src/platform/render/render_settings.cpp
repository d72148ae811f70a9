/*
 * Looks the environment up in the current engine on every call, caching nothing.
 */
#include "platform/render/render_settings.h"

#include "platform/frame/engine.h"

namespace tiptoe {
RenderEnvironment& RenderSettings::Current() { return Engine::Current().System<RenderSettingsState>().environment; }

}  // namespace tiptoe
