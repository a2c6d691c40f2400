#include "game/Scroll_Track.h"

#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

#include <cmath>

AF_REGISTER_TYPE(Scroll_Track, engine::Component, "Scroll_Track");

void Scroll_Track::Start() { r = GetComponent<engine::Renderer>(); }

void Scroll_Track::Update() {
  offset = std::fmod(offset + engine::Time::DeltaTime() * scrollSpeed, 1.0f);
  engine::Renderer* renderer = r.Get();
  if (!renderer) return;
  const std::shared_ptr<engine::Material>& material = renderer->GetMaterial();
  if (material != material_) {
    material_ = material;
    mainTextureSlot_ = material->TexturePropertySlot(engine::Material::kMainTexture);
  }
  material->SetTextureOffsetAt(mainTextureSlot_, {offset, 0.0f});
}
