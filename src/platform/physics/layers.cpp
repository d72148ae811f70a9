/*
 * Holds one table of layer names for the whole process and turns names into layer masks. Names()
 * fills the table with the defaults on first use, and SetName and ResetNames then change that same
 * table. A mask is therefore built from the names in force at the moment GetMask is called and
 * does not follow later renames.
 */
#include "platform/physics/layers.h"

#include <array>

#include "platform/log/debug_log.h"

namespace tiptoe {
namespace {

using NameTable = std::array<std::string, kLayerCount>;

NameTable DefaultNames() {
  NameTable names;
  names[0] = "Default";
  names[1] = "TransparentFX";
  names[kIgnoreRaycastLayer] = "Ignore Raycast";
  names[4] = "Water";
  names[5] = "UI";
  names[11] = "Interactable";
  return names;
}

NameTable& Names() {
  static NameTable names = DefaultNames();
  return names;
}

bool InRange(int layer) { return layer >= 0 && layer < kLayerCount; }

int AddToMask(int mask, std::string_view name) {
  const int layer = Layers::NameToLayer(name);
  if (layer < 0) {
    Debug::LogWarning("LayerMask.GetMask: no layer is named '" + std::string(name) + "'");
    return mask;
  }
  // With the default names, "Default" and "Water" give 1 | 16 = 17.
  return mask | (1 << layer);
}

}  // namespace

void Layers::SetName(int layer, std::string name) {
  if (!InRange(layer)) {
    Debug::LogError("Layers.SetName: layer " + std::to_string(layer) + " is out of range 0-31");
    return;
  }
  Names()[static_cast<std::size_t>(layer)] = std::move(name);
}

int Layers::NameToLayer(std::string_view name) {
  // Unnamed layers hold empty strings, so without this an empty name would match layer 3 in the
  // default table.
  if (name.empty()) return -1;
  const NameTable& names = Names();
  // If two layers share a name, the lower number wins.
  for (int i = 0; i < kLayerCount; ++i)
    if (names[static_cast<std::size_t>(i)] == name) return i;
  return -1;
}

std::string Layers::LayerToName(int layer) {
  return InRange(layer) ? Names()[static_cast<std::size_t>(layer)] : std::string();
}

void Layers::ResetNames() { Names() = DefaultNames(); }

bool Layers::InMask(int layer, int layerMask) {
  // The range check comes first because shifting by a negative count or by 32 is undefined.
  return InRange(layer) && ((static_cast<unsigned>(layerMask) >> layer) & 1u) != 0;
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  int mask = 0;
  for (std::string_view name : names) mask = AddToMask(mask, name);
  return mask;
}

int LayerMask::GetMask(std::span<const std::string> names) {
  int mask = 0;
  for (const std::string& name : names) mask = AddToMask(mask, name);
  return mask;
}

}  // namespace tiptoe
