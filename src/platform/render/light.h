#pragma once
// A light: directional (the moon, along the object's forward) or point (lamps, with a range).

#include "platform/math/types.h"
#include "platform/objects/component.h"
#include "platform/objects/field_type.h"

namespace tiptoe {

enum class LightType { Directional, Point };

template <>
struct EnumNames<LightType> {
  static constexpr EnumName values[] = {{"Directional", 0}, {"Point", 1}};
};

class Light : public Component {
 public:
  static constexpr const char* kTypeName = "Light";
  static void Describe(TypeBuilder<Light>& type);

  LightType type = LightType::Point;
  Color color;
  float intensity = 1;
  float range = 10;  // units; point lights only
};

}  // namespace tiptoe
