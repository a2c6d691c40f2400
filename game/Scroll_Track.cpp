/*
 * Advances a wrapped texture offset each frame and writes it to the renderer's current material.
 */
#include "game/Scroll_Track.h"

#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/serialization/FieldDeclaration.h"
#include "engine/time/Time.h"

#include <cmath>

AF_REGISTER_TYPE(Scroll_Track, engine::Component, "Scroll_Track");
AF_REGISTER_FIELDS(Scroll_Track, engine::Component);

void Scroll_Track::Start() { r = GetComponent<engine::Renderer>(); }

void Scroll_Track::Update() {
  // Wrapping keeps the offset small, so float precision does not fade over time: 0.99 plus 0.02
  // becomes 0.01. A negative sum keeps its sign.
  offset = std::fmod(offset + engine::Time::DeltaTime() * scrollSpeed, 1.0f);
  engine::Renderer* renderer = r.Get();
  if (!renderer) return;
  const std::shared_ptr<engine::Material>& material = renderer->GetMaterial();
  // The slot belongs to one material, so it is looked up again when the renderer's material is
  // swapped.
  if (material != material_) {
    material_ = material;
    mainTextureSlot_ = material->TexturePropertySlot(engine::Material::kMainTexture);
  }
  material->SetTextureOffsetAt(mainTextureSlot_, {offset, 0.0f});
}

void Scroll_Track::DeclareFields(engine::FieldDeclaration<Scroll_Track>& fields) {
  fields.Add("scrollSpeed", &Scroll_Track::scrollSpeed);
  fields.Add("offset", &Scroll_Track::offset);
}
