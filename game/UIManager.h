#pragma once
// The particle-effect preview panel of a showcase scene (not
// GameFramework::UI::UIManager, the level's screens): one numbered button per
// effect; a button hides the buttons and plays its effect, and the buttons
// come back when the effect has stopped.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/serialization/FieldDeclarationFwd.h"

#include <vector>

namespace engine {
class ParticleSystem;
class RectTransform;
class SceneObject;
}  // namespace engine

class UIManager final : public engine::Component {
 public:
  static void DeclareFields(engine::FieldDeclaration<UIManager>& fields);
  // The last preview manager created in the current world; none when there is none.
  static UIManager* Instance();

  std::vector<engine::Ref<engine::ParticleSystem>> Particles;  // in button order
  engine::Ref<engine::SceneObject> Info_UI;
  engine::Ref<engine::SceneObject> Btns_UI;
  engine::Ref<engine::SceneObject> ParticleBtn_Template;  // carries a ParticleBtn
  engine::Ref<engine::RectTransform> Particle_Parent;     // holds the buttons

  // Hides the buttons, then plays the effect; an index out of range is logged.
  void PlayPS(int index);
  // A stop report of one of the panel's effects: the stop of the effect being
  // shown brings the buttons back; any other effect fading out does not.
  void EffectStopped(const engine::ParticleSystem& effect);
  // Shows or hides the buttons, then stops every effect.
  void SetBtnsUI_Visibility(bool value);
  void InfoBtn();
  void BackBtn();

  void Awake() override;
  // Sizes the button container to three buttons a row and fills it.
  void Start() override;

 private:
  bool created_ = false;  // Awake has run: it counts as created from then on
  engine::Ref<engine::ParticleSystem> shown_;  // the effect played by the last press
};
