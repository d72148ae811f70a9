#pragma once
// What a UI element draws: the shared part of images and texts. A graphic with raycastTarget
// takes pointer hits and so blocks whatever lies beneath it; without it, hits pass through.

#include "platform/math/types.h"
#include "platform/objects/component.h"

namespace tiptoe {

class Graphic : public Component {
 public:
  static constexpr const char* kTypeName = "Graphic";
  static void Describe(TypeBuilder<Graphic>& type) {
    type.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
  }

  Color color;  // alpha 0 draws nothing but still takes hits
  bool raycastTarget = true;

 protected:
  Graphic() = default;
};

}  // namespace tiptoe
