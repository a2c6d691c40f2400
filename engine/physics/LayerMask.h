#pragma once
// Layer names and masks of the current world. Layers are 0..31; a mask has bit
// i set for layer i. Layer 0 is "Default"; level data names the others with
// SetLayerName (usually in its scene recipe). The names belong to the world, so
// they survive scene loads and start fresh with every world.

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

inline constexpr int kAllLayers = -1;

class LayerMask {
 public:
  // -1 for a name no layer has.
  static int NameToLayer(std::string_view name);
  // Empty for an unnamed layer or one outside 0..31.
  static std::string LayerToName(int layer);
  // Mask of the named layers; unknown names add nothing.
  static int GetMask(std::initializer_list<std::string_view> names);
  static void SetLayerName(int layer, std::string name);
};

}  // namespace engine
