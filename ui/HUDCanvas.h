#pragma once
// The in-play HUD: keeps the health bar in step with the player's life
// component, can show the bar only briefly after each hit or heal, and drives
// the UI animator's low-health warning while health is at or below the life
// component's warning threshold. Sits on the canvas registered as HUD.

#include "ec/DamageObjects.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/serialization/FieldDeclarationFwd.h"
#include "engine/time/Routine.h"

namespace engine {
class Animator;
class SceneObject;
class Slider;
}  // namespace engine

namespace GameFramework::EC {
class LifeComponent;
}

namespace GameFramework::UI {

class UIManager;

class HUDCanvas final : public engine::Component {
 public:
  static void DeclareFields(engine::FieldDeclaration<HUDCanvas>& fields);
  engine::Ref<UIManager> uIManager;
  // Carries the health slider.
  engine::Ref<engine::SceneObject> healthBar;
  // The slider's fill; hidden at zero health.
  engine::Ref<engine::SceneObject> sliderFillArea;
  bool needsPlayerHealthBar = false;
  // The player's; without it the HUD shows no health bar.
  engine::Ref<EC::LifeComponent> life;
  // Show the bar only for a while after each change; off while the warning is on.
  bool showHealthBarOnlyOnAttacking = false;
  float healthBarWaitTime = 0.5f;  // seconds of game time

  // The UI manager's animator and the health bar's slider, taken on creation.
  engine::Ref<engine::Animator> uIAnimator;
  engine::Ref<engine::Slider> healthSlider;

  bool IsHealthWarningOn() const { return isHealthWarningOn; }
  bool IsHealthBarActive() const { return isHealthBarActive; }

  // The life component's damage and heal handlers; both only update the bar.
  void OnTakeDamage(float damage, bool didDie, EC::DamageObjects damageObjects);
  void OnHeal(float healAmount, bool didRevive, bool didReachFullHealth, EC::DamageObjects healObjects);

  void UpdateHealthBar();
  void InitializeLowHealthWarning();
  void StopLowHealthWarning();
  void ActivateHealthBar();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  engine::UpdatePhase Phases() const override { return engine::UpdatePhase::Frame; }

 private:
  engine::Routine DeactivateHealthBar();
  void StartDeactivation();
  void HideHealthBar();

  bool isHealthWarningOn = false;
  // The configured mode, remembered when the HUD first runs.
  bool tempHealthBarOnAttacking = false;
  bool hasAnimationStartedOnce = false;
  bool isHealthBarActive = false;
  // Hide the bar (after the wait) at the next update; set when the warning ends.
  bool shouldDeactivateHealthBar = false;
  engine::ScopedConnection takeDamageConnection;
  engine::ScopedConnection healConnection;
};

}  // namespace GameFramework::UI
