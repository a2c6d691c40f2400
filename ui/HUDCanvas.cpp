/*
 * Funnels every change of health through UpdateHealthBar, which sets the slider, switches the
 * warning and decides whether the bar is shown. It is reached from Update each frame or, in the
 * brief mode, from the damage and heal events alone. The flags for the warning, the shown bar and
 * the pending hide carry state between calls, so the steps that change them depend on their order.
 */
#include "ui/HUDCanvas.h"

#include "ec/LifeComponent.h"
#include "engine/core/Debug.h"
#include "engine/presentation/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/serialization/FieldDeclaration.h"
#include "engine/ui/Slider.h"
#include "ui/UIManager.h"
#include "utility/Utils.h"

namespace GameFramework::UI {

using Utility::Utils;

AF_REGISTER_TYPE(HUDCanvas, engine::Component, "GameFramework.UI.HUDCanvas");
AF_REGISTER_FIELDS(HUDCanvas, engine::Component);

void HUDCanvas::Awake() {
  UIManager* ui = UIManager::Required(uIManager, *this);
  if (ui) uIAnimator = ui->GetComponent<engine::Animator>();
  if (const engine::SceneObject* bar = healthBar.Get()) healthSlider = bar->GetComponent<engine::Slider>();
  // Leaving early skips only the event subscriptions; Update can still refresh the bar each frame.
  if (!ui || !ui->NeedsHUD() || !needsPlayerHealthBar) return;
  EC::LifeComponent* lifeComponent = life.Get();
  if (!lifeComponent) {
    engine::Debug::Log("Please add Life Component to relay Health Information");
    return;
  }
  if (!healthSlider) engine::Debug::LogError(ToString() + ": the health bar has no Slider to show the health on.");
  takeDamageConnection = lifeComponent->onTakeDamageDelegate.Subscribe(*this, &HUDCanvas::OnTakeDamage);
  healConnection = lifeComponent->onHealDelegate.Subscribe(*this, &HUDCanvas::OnHeal);
}

// The copy is needed because the warning overwrites showHealthBarOnlyOnAttacking with false;
// StopLowHealthWarning restores it from here.
void HUDCanvas::Start() { tempHealthBarOnAttacking = showHealthBarOnlyOnAttacking; }

void HUDCanvas::Update() {
  // In the brief mode only the damage and heal events update the bar.
  if (life && !tempHealthBarOnAttacking) UpdateHealthBar();
}

void HUDCanvas::OnDestroy() {
  takeDamageConnection.Disconnect();
  healConnection.Disconnect();
}

void HUDCanvas::OnTakeDamage(float, bool, EC::DamageObjects) { UpdateHealthBar(); }
void HUDCanvas::OnHeal(float, bool, bool, EC::DamageObjects) { UpdateHealthBar(); }

void HUDCanvas::UpdateHealthBar() {
  if (!needsPlayerHealthBar) return;
  const EC::LifeComponent* lifeComponent = life.Get();
  engine::Slider* slider = healthSlider.Get();
  if (!lifeComponent || !slider) return;
  // The value before the maximum: the very first update clamps it by the old maximum.
  slider->SetValue(lifeComponent->Health());
  slider->SetMaxValue(lifeComponent->MaximumHealth());
  // Read back from the slider, so the threshold is compared with the value after any clamping, not
  // with the raw health.
  const float value = slider->Value();
  const float threshold = lifeComponent->HealthWarningThreshold();
  // The flag makes both branches fire only on a crossing. With a threshold of 20, a drop from 25
  // to 20 starts the warning, 15 leaves it running, and 21 ends it.
  if (value <= threshold && !isHealthWarningOn) {
    InitializeLowHealthWarning();
  } else if (value > threshold && isHealthWarningOn) {
    StopLowHealthWarning();  // updates the bar again
    // The nested update has already done the steps below.
    return;
  }
  if (!isHealthBarActive) {
    ActivateHealthBar();
  } else if (shouldDeactivateHealthBar) {
    StartDeactivation();
    shouldDeactivateHealthBar = false;
  }
  Utils::SetActive(sliderFillArea, value > 0.0f);
}

void HUDCanvas::InitializeLowHealthWarning() {
  // Cleared before the caller reaches ActivateHealthBar, so a hit that both shows the bar and
  // starts the warning schedules no hide.
  showHealthBarOnlyOnAttacking = false;
  isHealthWarningOn = true;
  // The only routines of the HUD are pending hides of the bar.
  StopAllRoutines();
  if (engine::Animator* animator = uIAnimator.Get()) animator->SetBool("Health Below Threshold", true);
}

void HUDCanvas::StopLowHealthWarning() {
  showHealthBarOnlyOnAttacking = tempHealthBarOnAttacking;
  if (engine::Animator* animator = uIAnimator.Get()) animator->SetBool("Health Below Threshold", false);
  // Must be cleared before UpdateHealthBar is called, or that call would come straight back here
  // without end.
  isHealthWarningOn = false;
  shouldDeactivateHealthBar = true;
  UpdateHealthBar();
}

void HUDCanvas::ActivateHealthBar() {
  Utils::SetActive(healthBar, true);
  isHealthBarActive = true;
  // The trigger fires at most once for this HUD; later activations only switch the object on. The
  // flag is set even without an animator.
  if (!hasAnimationStartedOnce) {
    if (engine::Animator* animator = uIAnimator.Get()) animator->SetTrigger("Show Health");
    hasAnimationStartedOnce = true;
  }
  // The wait runs from activation: with 0.5 seconds, a hit at 0.4 while the bar is up does not
  // extend it.
  if (showHealthBarOnlyOnAttacking) StartDeactivation();
}

void HUDCanvas::StartDeactivation() {
  // A hidden HUD shows nothing and runs no routine: the bar goes at once.
  if (!Owner().ActiveInHierarchy()) {
    HideHealthBar();
    return;
  }
  StartRoutine(DeactivateHealthBar());
}

engine::Routine HUDCanvas::DeactivateHealthBar() {
  co_await engine::Seconds(healthBarWaitTime);
  HideHealthBar();
}

void HUDCanvas::HideHealthBar() {
  // Clearing the flag along with the object lets the next update show the bar again.
  isHealthBarActive = false;
  Utils::SetActive(healthBar, false);
}

// uIAnimator and healthSlider are not declared, since Awake looks them up.
void HUDCanvas::DeclareFields(engine::FieldDeclaration<HUDCanvas>& fields) {
  fields.Add("uIManager", &HUDCanvas::uIManager);
  fields.Add("healthBar", &HUDCanvas::healthBar);
  fields.Add("sliderFillArea", &HUDCanvas::sliderFillArea);
  fields.Add("needsPlayerHealthBar", &HUDCanvas::needsPlayerHealthBar);
  fields.Add("life", &HUDCanvas::life);
  fields.Add("showHealthBarOnlyOnAttacking", &HUDCanvas::showHealthBarOnlyOnAttacking);
  fields.Add("healthBarWaitTime", &HUDCanvas::healthBarWaitTime);
}

}  // namespace GameFramework::UI
