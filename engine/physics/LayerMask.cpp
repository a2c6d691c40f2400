/*
 * Forwards each layer call to the physics of the world that is current at that moment. GetMask
 * sets one bit per known name, so names on layers 3 and 5 give 8 + 32 = 40.
 */
#include "engine/physics/LayerMask.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/World.h"

namespace engine {

namespace {
PhysicsWorld& Current() { return World::Current().Physics(); }
}  // namespace

int LayerMask::NameToLayer(std::string_view name) { return Current().Layers().NameToLayer(name); }
std::string LayerMask::LayerToName(int layer) { return Current().Layers().LayerToName(layer); }

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  unsigned mask = 0;
  for (std::string_view name : names) {
    const int layer = NameToLayer(name);
    if (layer >= 0) mask |= 1u << layer;
  }
  return static_cast<int>(mask);
}

void LayerMask::SetLayerName(int layer, std::string name) { Current().SetLayerName(layer, std::move(name)); }

}  // namespace engine
