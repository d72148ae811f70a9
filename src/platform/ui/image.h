#pragma once
// A sprite drawn over the element's rectangle, tinted by colour, optionally filled in part
// (timers, progress rings).
//
// fillOrigin says where the fill starts: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
// Radial360 0 bottom, 1 right, 2 top, 3 left (clockwise).

#include <string>

#include "platform/objects/field_type.h"
#include "platform/ui/graphic.h"

namespace tiptoe {

enum class FillMethod { Horizontal, Vertical, Radial360 };

template <>
struct EnumNames<FillMethod> {
  static constexpr EnumName values[] = {{"Horizontal", 0}, {"Vertical", 1}, {"Radial360", 2}};
};

class Image : public Graphic {
 public:
  static constexpr const char* kTypeName = "Image";
  static void Describe(TypeBuilder<Image>& type);

  std::string sprite;  // sprite name; empty draws a plain rectangle in colour
  float fillAmount = 1;  // 0…1 of the rectangle shown
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;

  // Clamped to 0…1.
  void SetFillAmount(float amount);
};

}  // namespace tiptoe
