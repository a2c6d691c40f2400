#pragma once
// Base of everything drawn: a material and the bounds in the world. The
// shared material may be used by many renderers; GetMaterial gives this
// renderer its own copy on first use, so that changing it leaves the others
// alone (SetColor makes that copy only when it writes). Effects that end lay
// overlays over the renderer's look and take them off again by token. A
// disabled renderer keeps its state (nothing is drawn headless).

#include "engine/scene/Component.h"
#include "engine/render/Material.h"
#include "engine/core/Math.h"
#include "engine/serialization/FieldDeclarationFwd.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Renderer : public Component {
 public:
  static void DeclareFields(FieldDeclaration<Renderer>& fields);
  Renderer() = default;
  // A copy shares the original's material and makes its own instance on first use.
  Renderer(const Renderer& other) : Component(other), material_(other.material_) {}

  // May be null.
  const std::shared_ptr<Material>& SharedMaterial() const { return material_; }
  void SetSharedMaterial(std::shared_ptr<Material> material);
  // This renderer's own instance: a copy of the shared material (or a new
  // default material when there is none), made on first use and kept.
  const std::shared_ptr<Material>& GetMaterial();
  // The material's colour (white without a material); reading makes no copy.
  Color GetColor() const;
  // Recolours this renderer only: its own instance is made on the first write.
  void SetColor(const Color& color);

  // A colour or a material laid over the current look until its token is
  // removed. Removing the newest overlay puts back the look it covered;
  // removing an older one hands that look to the overlay above it, so
  // overlapping overlays, removed in any order, end on the look before the first.
  std::uint32_t OverlayColor(const Color& color);
  std::uint32_t OverlayMaterial(std::shared_ptr<Material> material);
  // False when the token is not on this renderer (never given, or removed).
  bool RemoveOverlay(std::uint32_t token);
  std::size_t OverlayCount() const { return overlays_.size(); }

  // Bounds in the object's own space.
  virtual Bounds LocalBounds() const = 0;
  // The axis-aligned box around the local bounds placed by the transform.
  virtual Bounds WorldBounds() const;

 private:
  struct Look {
    std::shared_ptr<Material> material;
    bool ownsMaterial = false;
    Color color;  // of an own instance, which later writes change in place
  };
  struct Overlay {
    std::uint32_t token = 0;
    Look covered;  // the look before this overlay
  };

  Look CurrentLook() const { return {material_, ownsMaterial_, GetColor()}; }
  std::uint32_t PushOverlay();
  void Restore(const Look& look);

  std::shared_ptr<Material> material_;
  bool ownsMaterial_ = false;  // material_ is this renderer's own instance
  std::vector<Overlay> overlays_;  // oldest first; not copied with the renderer
  std::uint32_t nextOverlayToken_ = 1;
};

}  // namespace engine
