/*
 * Turns anchors, pivot and offsets into a rectangle in the parent's space: RectIn works out the
 * size, then steps back from PivotPointIn by the pivot's share of it.
 */
#include "platform/ui/rect_transform.h"

namespace tiptoe {

void RectTransform::Describe(TypeBuilder<RectTransform>& type) {
  type.Field("anchorMin", &RectTransform::anchorMin)
      .Field("anchorMax", &RectTransform::anchorMax)
      .Field("pivot", &RectTransform::pivot)
      .Field("sizeDelta", &RectTransform::sizeDelta)
      .Field("anchoredPosition", &RectTransform::anchoredPosition);
}

Vector2 RectTransform::PivotPointIn(const Rect& parent) const {
  const Vector2 anchorPoint = parent.min() + glm::mix(anchorMin, anchorMax, pivot) * parent.size();
  return anchorPoint + anchoredPosition;
}

Rect RectTransform::RectIn(const Rect& parent) const {
  // Anchors 0 and 1 in a parent 200 wide with sizeDelta -20 give a width of 180.
  const Vector2 size = (anchorMax - anchorMin) * parent.size() + sizeDelta;
  const Vector2 lowerLeft = PivotPointIn(parent) - size * pivot;
  return {lowerLeft.x, lowerLeft.y, size.x, size.y};
}

// The pivot can stay as it is: with zero offsets its share cancels out in RectIn.
void RectTransform::Stretch() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  sizeDelta = {0, 0};
  anchoredPosition = {0, 0};
}

}  // namespace tiptoe
