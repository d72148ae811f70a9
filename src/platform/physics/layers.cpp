/*
 * Keeps the names of the 32 layers and turns names into layer numbers and bit masks. The static
 * calls hold no state: they go to the running engine's table each time, so their answers follow
 * that run's names.
 */
#include "platform/physics/layers.h"

#include "platform/frame/engine.h"
#include "platform/log/debug_log.h"

namespace tiptoe {
namespace {

bool InRange(int layer) { return layer >= 0 && layer < kLayerCount; }

LayerNames& Running() { return Engine::Current().System<LayerNames>(); }

int AddToMask(int mask, const LayerNames& names, std::string_view name) {
  const int layer = names.NameToLayer(name);
  if (layer < 0) {
    Debug::LogWarning("LayerMask.GetMask: no layer is named '" + std::string(name) + "'");
    return mask;
  }
  // Layer 5 sets bit 5, value 32; a name given twice changes nothing.
  return mask | (1 << layer);
}

}  // namespace

LayerNames::LayerNames() {
  names_[0] = "Default";
  names_[1] = "TransparentFX";
  names_[kIgnoreRaycastLayer] = "Ignore Raycast";
  names_[4] = "Water";
  names_[5] = "UI";
  names_[11] = "Interactable";
}

void LayerNames::SetName(int layer, std::string name) {
  if (!InRange(layer)) {
    Debug::LogError("Layers.SetName: layer " + std::to_string(layer) + " is out of range 0-31");
    return;
  }
  names_[static_cast<std::size_t>(layer)] = std::move(name);
}

void LayerNames::SetNames(const std::map<int, std::string>& table) {
  for (const auto& [layer, name] : table) SetName(layer, name);
}

int LayerNames::NameToLayer(std::string_view name) const {
  // Unnamed layers hold empty strings, so without this check an empty name would match the first
  // of them, layer 3 by default.
  if (name.empty()) return -1;
  // When two layers share a name, the lowest number wins.
  for (int i = 0; i < kLayerCount; ++i)
    if (names_[static_cast<std::size_t>(i)] == name) return i;
  return -1;
}

std::string LayerNames::LayerToName(int layer) const {
  return InRange(layer) ? names_[static_cast<std::size_t>(layer)] : std::string();
}

void Layers::SetName(int layer, std::string name) { Running().SetName(layer, std::move(name)); }

int Layers::NameToLayer(std::string_view name) { return Running().NameToLayer(name); }

std::string Layers::LayerToName(int layer) { return Running().LayerToName(layer); }

bool Layers::InMask(int layer, int layerMask) {
  // The range test comes first because shifting by a negative count, or by 32 or more, is
  // undefined. Mask 34 (bits 1 and 5) shifted by 5 leaves 1, so layer 5 is in it.
  return InRange(layer) && ((static_cast<unsigned>(layerMask) >> layer) & 1u) != 0;
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  const LayerNames& table = Running();
  int mask = 0;
  for (std::string_view name : names) mask = AddToMask(mask, table, name);
  return mask;
}

int LayerMask::GetMask(std::span<const std::string> names) {
  const LayerNames& table = Running();
  int mask = 0;
  for (const std::string& name : names) mask = AddToMask(mask, table, name);
  return mask;
}

}  // namespace tiptoe
