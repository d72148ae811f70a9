#pragma once
// Where a UI element sits inside its parent's rectangle, in canvas units.
//
// The anchors are fractions of the parent's rectangle (0,0 lower-left, 1,1 upper-right). With
// both anchors at one point the element has the size sizeDelta; with spread anchors it stretches
// and sizeDelta is added to the stretched size. anchoredPosition places the pivot (a fraction of
// the element's own rectangle) relative to the anchor point between the two anchors.
// Scale comes from the object's transform (localScale), about the pivot; see ui_layout.h.

#include "platform/math/types.h"
#include "platform/objects/component.h"
#include "platform/ui/rect.h"

namespace tiptoe {

class RectTransform : public Component {
 public:
  static constexpr const char* kTypeName = "RectTransform";
  static void Describe(TypeBuilder<RectTransform>& type);

  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 sizeDelta{100, 100};
  Vector2 anchoredPosition{0, 0};

  // This element's rectangle and pivot point in the parent's space, given the parent's rectangle.
  Rect RectIn(const Rect& parent) const;
  Vector2 PivotPointIn(const Rect& parent) const;
  // Anchors spread over the whole parent, no offsets: the element covers its parent.
  void Stretch();
};

}  // namespace tiptoe
