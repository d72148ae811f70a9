#pragma once
// A material as the game touches it: named float and colour properties ("_Rotation" on the sky,
// "_Exposure"…) that the front end's shaders read by the same names.

#include <map>
#include <string>
#include <string_view>

#include "platform/math/types.h"

namespace tiptoe {

class Material {
 public:
  std::string name;
  std::string shader;  // what the front end draws it with ("Skybox/Procedural", …)

  void SetFloat(std::string_view property, float value);
  // 0 when the material has no such property.
  float GetFloat(std::string_view property) const;
  bool HasFloat(std::string_view property) const;
  void SetColor(std::string_view property, Color value);
  // White when the material has no such property.
  Color GetColor(std::string_view property) const;

  const std::map<std::string, float, std::less<>>& floats() const { return floats_; }
  const std::map<std::string, Color, std::less<>>& colors() const { return colors_; }

 private:
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, Color, std::less<>> colors_;
};

}  // namespace tiptoe
