#pragma once
// Base of everything drawn: a material and the bounds in the world. The
// shared material may be used by many renderers; GetMaterial gives this
// renderer its own copy on first use, so that changing it leaves the others
// alone. A disabled renderer keeps its state (nothing is drawn headless).

#include "engine/scene/Component.h"
#include "engine/render/Material.h"
#include "engine/core/Math.h"

#include <memory>

namespace engine {

class Renderer : public Component {
 public:
  Renderer() = default;
  // A copy shares the original's material and makes its own instance on first use.
  Renderer(const Renderer& other) : Component(other), material_(other.material_) {}

  // May be null.
  const std::shared_ptr<Material>& SharedMaterial() const { return material_; }
  void SetSharedMaterial(std::shared_ptr<Material> material);
  // This renderer's own instance: a copy of the shared material (or a new
  // default material when there is none), made on first use and kept.
  const std::shared_ptr<Material>& GetMaterial();

  // Bounds in the object's own space.
  virtual Bounds LocalBounds() const = 0;
  // The axis-aligned box around the local bounds placed by the transform.
  virtual Bounds WorldBounds() const;

 private:
  std::shared_ptr<Material> material_;
  bool ownsMaterial_ = false;  // material_ is this renderer's own instance
};

}  // namespace engine
