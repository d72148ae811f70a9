#pragma once
// The root of a UI: it covers the screen and scales its reference resolution to it.
//
// The scale factor blends between fitting the width (matchWidthOrHeight 0) and fitting the
// height (1) on a logarithmic scale, so a 1280×720 screen shows a 1920×1080 layout at 2/3.
// Canvases draw (and take pointer hits) in order of sortingOrder, higher on top; equal orders
// follow the hierarchy, later on top. A disabled canvas shows nothing and takes no hits; a canvas
// inside another one keeps its parent's layout but sorts by its own order.

#include "platform/math/types.h"
#include "platform/objects/component.h"

namespace tiptoe {

class Canvas : public Component {
 public:
  static constexpr const char* kTypeName = "Canvas";
  static void Describe(TypeBuilder<Canvas>& type);

  int sortingOrder = 0;
  Vector2 referenceResolution{1920, 1080};
  float matchWidthOrHeight = 0.5f;  // 0 width … 1 height

  // Screen pixels per canvas unit at the current screen size; always above 0.
  float scaleFactor() const;

  // Makes sure the running engine routes pointer input to the UI.
  void Awake() override;
};

}  // namespace tiptoe
