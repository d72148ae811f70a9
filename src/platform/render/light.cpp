/*
 * Exposes a light's fields by name, so that scene files can set them.
 */
#include "platform/render/light.h"

namespace tiptoe {

void Light::Describe(TypeBuilder<Light>& type) {
  type.Field("type", &Light::type)
      .Field("color", &Light::color)
      .Field("intensity", &Light::intensity)
      .Field("range", &Light::range);
}

}  // namespace tiptoe
