#pragma once
// Physics layers: 32 numbered layers with names. A game object's layer (GameObject::layer) picks
// which ray casts see it through a layer mask, one bit per layer. Names come with the defaults below
// and from a scene's layer table (Layers::SetName).

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace tiptoe {

inline constexpr int kLayerCount = 32;
inline constexpr int kIgnoreRaycastLayer = 2;
// Every layer but "Ignore Raycast": what ray casts see unless told otherwise.
inline constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);
inline constexpr int kAllLayers = ~0;

// The layer name table, shared by the whole run (like the scene's layer table it mirrors).
// Defaults: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI", 11 "Interactable".
class Layers {
 public:
  // Names layer 0…31; an empty name clears it. Out of range: an error line, nothing changes.
  static void SetName(int layer, std::string name);
  // The layer of that name, or -1 when no layer has it (exact, case-sensitive match).
  static int NameToLayer(std::string_view name);
  // The name of layer 0…31, or "" when it has none or is out of range.
  static std::string LayerToName(int layer);
  // Back to the default names (scene loading starts from these; tests restore them).
  static void ResetNames();
  // True when the layer (0…31) is in the mask; layers out of range are in no mask.
  static bool InMask(int layer, int layerMask);
};

class LayerMask {
 public:
  // The mask with the bit of each named layer set. Unknown names add nothing, with a warning.
  static int GetMask(std::initializer_list<std::string_view> names);
  static int GetMask(std::span<const std::string> names);
};

}  // namespace tiptoe
