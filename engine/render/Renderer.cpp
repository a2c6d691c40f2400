#include "engine/render/Renderer.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <cmath>

namespace engine {

AF_REGISTER_TYPE(Renderer, Component, "Engine.Renderer");

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  material_ = std::move(material);
  ownsMaterial_ = false;
}

const std::shared_ptr<Material>& Renderer::GetMaterial() {
  if (!ownsMaterial_) {
    material_ = material_ ? std::make_shared<Material>(*material_) : std::make_shared<Material>();
    material_->SetName(material_->Name() + " (Instance)");
    ownsMaterial_ = true;
  }
  return material_;
}

Bounds Renderer::WorldBounds() const {
  const Bounds local = LocalBounds();
  const Matrix4 toWorld = GetTransform().LocalToWorldMatrix();
  Bounds world;
  world.center = Vector3(toWorld * Vector4(local.center, 1.0f));
  // Each world extent is the sum of the local extents projected onto that world axis.
  for (int axis = 0; axis < 3; ++axis) {
    world.extents[axis] = std::abs(toWorld[0][axis]) * local.extents.x + std::abs(toWorld[1][axis]) * local.extents.y +
                          std::abs(toWorld[2][axis]) * local.extents.z;
  }
  return world;
}

}  // namespace engine
