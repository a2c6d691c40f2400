#pragma once
// Scrolls its renderer's main texture sideways at a constant speed: a moving
// track or belt.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/serialization/FieldDeclarationFwd.h"

#include <memory>

namespace engine {
class Material;
class Renderer;
}  // namespace engine

class Scroll_Track final : public engine::Component {
 public:
  static void DeclareFields(engine::FieldDeclaration<Scroll_Track>& fields);
  float scrollSpeed = 0.05f;  // texture widths per second; negative scrolls the other way
  float offset = 0.0f;        // in (-1, 1), with the sign of the speed
  engine::Ref<engine::Renderer> r;  // its object's, taken when first run

  void Start() override;
  void Update() override;
  engine::UpdatePhase Phases() const override { return engine::UpdatePhase::Frame; }

 private:
  // The material instance written to and the slot of its main texture there,
  // so that the property's name is looked up once, not every frame.
  std::shared_ptr<engine::Material> material_;
  int mainTextureSlot_ = -1;
};
