/*
 * Keeps a 32-bit mask and a name per layer. SetIgnored writes the masks of both layers, so the
 * relation stays symmetric and Ignored needs to read just one of them.
 */
#include "engine/physics/LayerMatrix.h"

#include "engine/core/Debug.h"

#include <bit>
#include <utility>

namespace engine {

namespace {
constexpr const char* kLayerOutOfRange = "A layer must be between 0 and 31.";
}  // namespace

LayerMatrix::LayerMatrix() {
  masks_.fill(~0u);
  names_[0] = "Default";
}

// The group must have a single bit set: group 8 has three trailing zeros and gives layer 3, while
// 0 would give 32.
int LayerMatrix::LayerOfGroup(int group) { return std::countr_zero(static_cast<std::uint32_t>(group)); }

bool LayerMatrix::SetIgnored(int a, int b, bool ignore) {
  if (!InRange(a) || !InRange(b)) {
    Debug::LogError(kLayerOutOfRange);
    return false;
  }
  std::uint32_t& maskA = masks_[static_cast<std::size_t>(a)];
  std::uint32_t& maskB = masks_[static_cast<std::size_t>(b)];
  if (ignore) {
    maskA &= ~(1u << b);
    maskB &= ~(1u << a);
  } else {
    maskA |= 1u << b;
    maskB |= 1u << a;
  }
  return true;
}

bool LayerMatrix::Ignored(int a, int b) const {
  if (!InRange(a) || !InRange(b)) return false;
  return (masks_[static_cast<std::size_t>(a)] & (1u << b)) == 0;
}

int LayerMatrix::NameToLayer(std::string_view name) const {
  // Unnamed layers hold empty strings, so without this an empty name would match the first of
  // them.
  if (name.empty()) return -1;
  for (std::size_t i = 0; i < names_.size(); ++i) {
    if (names_[i] == name) return static_cast<int>(i);
  }
  return -1;
}

std::string LayerMatrix::LayerToName(int layer) const {
  return InRange(layer) ? names_[static_cast<std::size_t>(layer)] : std::string();
}

void LayerMatrix::SetLayerName(int layer, std::string name) {
  if (!InRange(layer)) {
    Debug::LogError(kLayerOutOfRange);
    return;
  }
  names_[static_cast<std::size_t>(layer)] = std::move(name);
}

}  // namespace engine
