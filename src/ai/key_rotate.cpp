/*
 * Applies the same turn each frame with no time factor, so a higher frame rate spins faster.
 */
#include "ai/key_rotate.h"

#include "platform/objects/transform.h"

namespace tiptoe {

void keyRotate::Describe(TypeBuilder<keyRotate>& type) { type.Field("rotater", &keyRotate::rotater); }

void keyRotate::Update() { transform().Rotate(rotater); }

}  // namespace tiptoe
