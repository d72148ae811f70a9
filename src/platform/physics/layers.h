#pragma once
// Physics layers: 32 numbered layers with names. A game object's layer (GameObject::layer) picks
// which ray casts see it through a layer mask, one bit per layer. Each run keeps its own names
// (LayerNames, a system of the engine): they start as the defaults below and take in the layer
// table of each scene file the run loads.

#include <array>
#include <initializer_list>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "platform/frame/engine_system.h"

namespace tiptoe {

inline constexpr int kLayerCount = 32;
inline constexpr int kIgnoreRaycastLayer = 2;
// Every layer but "Ignore Raycast": what ray casts see unless told otherwise.
inline constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);
inline constexpr int kAllLayers = ~0;

// The layer names of one run. Defaults: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast",
// 4 "Water", 5 "UI", 11 "Interactable".
class LayerNames final : public EngineSystem {
 public:
  LayerNames();

  SystemOrder Order() const override { return SystemOrder::State; }

  // Names layer 0…31; an empty name clears it. Out of range: an error line, nothing changes.
  void SetName(int layer, std::string name);
  // Every entry of a scene's table (layer → name), as SetName does one.
  void SetNames(const std::map<int, std::string>& table);
  // The layer of that name, or -1 when no layer has it (exact, case-sensitive match).
  int NameToLayer(std::string_view name) const;
  // The name of layer 0…31, or "" when it has none or is out of range.
  std::string LayerToName(int layer) const;

 private:
  std::array<std::string, kLayerCount> names_;
};

// The running engine's layer names, for game code that asks by name (the aim dot's
// "Interactable"). Each call needs a running engine.
class Layers {
 public:
  static void SetName(int layer, std::string name);
  static int NameToLayer(std::string_view name);
  static std::string LayerToName(int layer);
  // True when the layer (0…31) is in the mask; layers out of range are in no mask.
  static bool InMask(int layer, int layerMask);
};

class LayerMask {
 public:
  // The mask with the bit of each layer named in the running engine. Unknown names add nothing,
  // with a warning.
  static int GetMask(std::initializer_list<std::string_view> names);
  static int GetMask(std::span<const std::string> names);
};

}  // namespace tiptoe
