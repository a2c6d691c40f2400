/*
 * Manages a renderer's material, either shared or its own copy, and the overlays laid on it. Each
 * overlay records the look it covers before changing anything, and removal restores that look or
 * passes it on. World bounds are computed from the local ones at each call.
 */
#include "engine/render/Renderer.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/serialization/FieldDeclaration.h"

#include <algorithm>
#include <cmath>

namespace engine {

AF_REGISTER_TYPE(Renderer, Component, "Engine.Renderer");
AF_REGISTER_FIELDS(Renderer, Component);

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

Color Renderer::GetColor() const { return material_ ? material_->color : Color::White(); }

void Renderer::SetColor(const Color& color) {
  // Without an own instance, writing the colour already shown makes no copy; white on a renderer
  // with no material leaves it null.
  if (ownsMaterial_ || GetColor() != color) GetMaterial()->color = color;
}

std::uint32_t Renderer::PushOverlay() {
  overlays_.push_back({nextOverlayToken_, CurrentLook()});
  return nextOverlayToken_++;
}

std::uint32_t Renderer::OverlayColor(const Color& color) {
  const std::uint32_t token = PushOverlay();
  SetColor(color);
  return token;
}

std::uint32_t Renderer::OverlayMaterial(std::shared_ptr<Material> material) {
  const std::uint32_t token = PushOverlay();
  SetSharedMaterial(std::move(material));
  return token;
}

bool Renderer::RemoveOverlay(std::uint32_t token) {
  const auto found = std::find_if(overlays_.begin(), overlays_.end(),
                                  [token](const Overlay& overlay) { return overlay.token == token; });
  if (found == overlays_.end()) return false;
  // With A then B laid over a shared red material, removing A hands B the red look, and removing B
  // then puts the shared material back.
  if (found + 1 == overlays_.end()) {
    Restore(found->covered);
  } else {
    (found + 1)->covered = found->covered;
  }
  // Comes last because found->covered is read from this entry.
  overlays_.erase(found);
  return true;
}

void Renderer::Restore(const Look& look) {
  material_ = look.material;
  ownsMaterial_ = look.ownsMaterial;
  // Later writes recolour an own instance in place, so putting the pointer back would not bring
  // back the colour.
  if (ownsMaterial_ && material_) material_->color = look.color;
}

Bounds Renderer::WorldBounds() const {
  const Bounds local = LocalBounds();
  const Matrix4 toWorld = GetTransform().LocalToWorldMatrix();
  Bounds world;
  world.center = Vector3(toWorld * Vector4(local.center, 1.0f));
  // Each world extent is the sum of the local extents projected onto that world axis.
  for (int axis = 0; axis < 3; ++axis) {
    // Column i of the matrix is local axis i in the world. Absolute values keep opposite signs
    // from cancelling: a box of extents 0.5 turned 45 degrees about y gets 0.707 * 0.5 twice,
    // about 0.71, along x.
    world.extents[axis] = std::abs(toWorld[0][axis]) * local.extents.x + std::abs(toWorld[1][axis]) * local.extents.y +
                          std::abs(toWorld[2][axis]) * local.extents.z;
  }
  return world;
}

void Renderer::DeclareFields(FieldDeclaration<Renderer>& fields) {
  fields.Add("sharedMaterial", &Renderer::SharedMaterial, &Renderer::SetSharedMaterial);
}

}  // namespace engine
