/*
 * Stores a material's float and colour properties in two separate maps, so one name can exist in
 * both. Setting adds or overwrites; reading a missing name returns a default and adds nothing.
 */
#include "platform/render/material.h"

namespace tiptoe {

void Material::SetFloat(std::string_view property, float value) {
  // The map's transparent comparator finds a string_view directly; a std::string is built only for
  // a new name.
  if (auto it = floats_.find(property); it != floats_.end()) it->second = value;
  else floats_.emplace(std::string(property), value);
}

float Material::GetFloat(std::string_view property) const {
  auto it = floats_.find(property);
  return it == floats_.end() ? 0.0f : it->second;
}

bool Material::HasFloat(std::string_view property) const { return floats_.find(property) != floats_.end(); }

void Material::SetColor(std::string_view property, Color value) {
  if (auto it = colors_.find(property); it != colors_.end()) it->second = value;
  else colors_.emplace(std::string(property), value);
}

Color Material::GetColor(std::string_view property) const {
  auto it = colors_.find(property);
  return it == colors_.end() ? Color{} : it->second;
}

}  // namespace tiptoe
