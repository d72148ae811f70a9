/*
 * Describes the text fields and the SetText operation on top of what Graphic describes.
 */
#include "platform/ui/text.h"

namespace tiptoe {

void Text::Describe(TypeBuilder<Text>& type) {
  type.Base<Graphic>()
      .Field("text", &Text::text)
      .Field("fontSize", &Text::fontSize)
      .Field("alignment", &Text::alignment)
      .Operation("SetText", &Text::SetText);
}

}  // namespace tiptoe
