/*
 * Applies one fixed turn per Update with no frame time factored in, so a higher frame rate spins
 * the object faster.
 */
#include "ai/key_rotate.h"

#include "platform/objects/transform.h"

namespace tiptoe {

void keyRotate::Describe(TypeBuilder<keyRotate>& type) { type.Field("rotater", &keyRotate::rotater); }
TIPTOE_REGISTER_COMPONENT(keyRotate);

void keyRotate::Update() { transform().Rotate(rotater); }

}  // namespace tiptoe
