/*
 * Lays a colour or material overlay over a set of renderers and later takes off exactly the
 * overlays it laid. A contact first passes the material check, then a routine is built and handed
 * to StartPersistent. The routine's apply step paints and returns the undo step. What links the
 * two is a list pairing each renderer with the number its overlay call returned, so the undo never
 * has to know what else lies on a renderer.
 */
#include "effectors/ColorChanger.h"

#include "engine/core/Debug.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/serialization/FieldDeclaration.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace GameFramework::Effectors {

AF_REGISTER_TYPE(ColorChanger, BaseEffectorProperty, "GameFramework.Effectors.ColorChanger");
AF_REGISTER_FIELDS(ColorChanger, BaseEffectorProperty);

namespace {
struct Paint {
  engine::Ref<engine::Renderer> renderer;
  std::uint32_t overlay = 0;
};

// The contact's renderers and its active descendants', then the zone's own.
std::vector<engine::Renderer*> PaintedRenderers(const engine::SceneObject& target, const engine::SceneObject* zone) {
  std::vector<engine::Renderer*> renderers = target.GetComponentsInChildren<engine::Renderer>();
  engine::Renderer* own = zone ? zone->GetComponent<engine::Renderer>() : nullptr;
  // The zone's renderer may already be in the list, for instance when the zone hangs below the
  // contact. Adding it twice would lay two overlays on it.
  if (own && std::find(renderers.begin(), renderers.end(), own) == renderers.end()) renderers.push_back(own);
  return renderers;
}
}  // namespace

void ColorChanger::OnModifyProperty(engine::Collider& other) {
  if (shouldChangeMaterial && !switchingMaterial) {
    engine::Debug::LogError("No switching material found");
    return;
  }
  StartPersistent(ColorModifier(other));
}

engine::Routine ColorChanger::ColorModifier(engine::Collider& other) const {
  const engine::Ref<engine::SceneObject> target(other.Owner());
  const engine::Ref<engine::SceneObject> zone(Owner());
  const bool changeMaterial = shouldChangeMaterial;
  const engine::Color color = switchingColor;
  // Copying the shared pointer keeps the material alive for the routine, even after the zone and
  // its field are gone.
  const std::shared_ptr<engine::Material> material = switchingMaterial;
  return EffectRoutine(
      [target, zone, changeMaterial, color, material] {
        std::vector<Paint> paints;
        // If the contact is gone, nothing is painted, not even the zone, and the undo walks an
        // empty list.
        if (const engine::SceneObject* live = target.Get()) {
          for (engine::Renderer* renderer : PaintedRenderers(*live, zone.Get())) {
            paints.push_back(
                {renderer, changeMaterial ? renderer->OverlayMaterial(material) : renderer->OverlayColor(color)});
          }
        }
        return [paints = std::move(paints)] {
          for (const Paint& paint : paints) {
            // A renderer destroyed during the countdown reads as none and is skipped, while the
            // remaining ones still lose their overlays.
            if (engine::Renderer* live = paint.renderer.Get()) live->RemoveOverlay(paint.overlay);
          }
        };
      },
      Timing());
}

void ColorChanger::DeclareFields(engine::FieldDeclaration<ColorChanger>& fields) {
  fields.Add("shouldChangeMaterial", &ColorChanger::shouldChangeMaterial);
  fields.Add("switchingColor", &ColorChanger::switchingColor).ShowWhen("shouldChangeMaterial", false);
  fields.Add("switchingMaterial", &ColorChanger::switchingMaterial).ShowWhen("shouldChangeMaterial", true);
}

}  // namespace GameFramework::Effectors
