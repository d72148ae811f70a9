/*
 * Registers the UI component types in one call; UI bindings find their target component by its
 * registered name.
 */
#include "platform/platform_types.h"

#include "platform/objects/type_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace tiptoe {

void RegisterUiTypes() {
  RegisterTypes<Button, Canvas, Image, InputField, RectTransform, Slider, Text>();
}

}  // namespace tiptoe
