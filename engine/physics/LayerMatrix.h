#pragma once
// The 32 layers of a physics world: their names and which pairs of them meet.
// Layer i is the Bullet filter group 1 << i, and its mask holds the layers it
// meets, so pairs on layers that ignore each other never reach the narrowphase.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class LayerMatrix {
 public:
  static constexpr int kLayerCount = 32;

  // Every layer meets every layer; layer 0 is "Default", the others unnamed.
  LayerMatrix();

  static bool InRange(int layer) { return layer >= 0 && layer < kLayerCount; }
  // The filter group of a layer, and back.
  static int GroupOf(int layer) { return static_cast<int>(1u << layer); }
  static int LayerOfGroup(int group);

  // False, with an error logged, when a layer is outside 0..31.
  bool SetIgnored(int a, int b, bool ignore);
  // False for a layer outside 0..31.
  bool Ignored(int a, int b) const;
  // The filter mask of a layer in range: the groups it meets.
  int MaskOf(int layer) const { return static_cast<int>(masks_[static_cast<std::size_t>(layer)]); }

  // -1 for an empty name or one no layer has.
  int NameToLayer(std::string_view name) const;
  // Empty for an unnamed layer or one outside 0..31.
  std::string LayerToName(int layer) const;
  void SetLayerName(int layer, std::string name);

 private:
  std::array<std::uint32_t, kLayerCount> masks_{};  // bit j of entry i: layers i and j meet
  std::array<std::string, kLayerCount> names_;
};

}  // namespace engine
