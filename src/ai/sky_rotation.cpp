/*
 * Sets the angle outright from total game time: at 90 s it is 45, whatever the frame rate.
 */
#include "ai/sky_rotation.h"

#include "platform/frame/time.h"
#include "platform/render/render_settings.h"

namespace tiptoe {

void SkyRotation::Describe(TypeBuilder<SkyRotation>&) {}

void SkyRotation::Update() { RenderSettings::skybox().SetFloat("_Rotation", Time::time() * rotationSpeed); }

}  // namespace tiptoe
