/*
 * Turns button presses on the start menu into a routine, an animator trigger or an icon swap. A
 * start press starts the game at once, waits on the UI animator, then hides the menu and brings up
 * the play canvases through the UI manager. Both animator triggers depend on the reference that
 * Awake takes from the parent, and are skipped when it is empty.
 */
#include "ui/MenuCanvas.h"

#include "engine/presentation/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/serialization/FieldDeclaration.h"
#include "flow/GameManager.h"
#include "ui/UIManager.h"
#include "utility/Utils.h"

namespace GameFramework::UI {

using Utility::Utils;

AF_REGISTER_TYPE(MenuCanvas, engine::Component, "GameFramework.UI.MenuCanvas");
AF_REGISTER_FIELDS(MenuCanvas, engine::Component);
AF_REGISTER_METHOD(MenuCanvas, "OnTapToStartPressed", &MenuCanvas::OnTapToStartPressed);
AF_REGISTER_METHOD(MenuCanvas, "OnSettingsButtonPressed", &MenuCanvas::OnSettingsButtonPressed);
AF_REGISTER_METHOD(MenuCanvas, "OnHapticsButtonPressed", &MenuCanvas::OnHapticsButtonPressed);
AF_REGISTER_METHOD(MenuCanvas, "OnSoundButtonPressed", &MenuCanvas::OnSoundButtonPressed);

namespace {
// Shows the icon of the new state and hides the other, then flips the state.
void Toggle(bool& state, const engine::Ref<engine::SceneObject>& onIcon, const engine::Ref<engine::SceneObject>& offIcon) {
  // The icons are set from the old state, so the flip has to come last: with state true, onIcon
  // goes off, offIcon comes on, then state becomes false.
  Utils::SetActive(onIcon, !state);
  Utils::SetActive(offIcon, state);
  state = !state;
}
}  // namespace

void MenuCanvas::Awake() {
  if (engine::Transform* parent = GetTransform().Parent()) uIAnimator = parent->Owner().GetComponent<engine::Animator>();
}

void MenuCanvas::OnTapToStartPressed() { StartRoutine(MenuCanvasTransition()); }

void MenuCanvas::OnSettingsButtonPressed() {
  if (engine::Animator* animator = uIAnimator.Get()) animator->SetTrigger("Settings Pressed");
}

void MenuCanvas::OnHapticsButtonPressed() { Toggle(hapticsOn, hapticsOnIcon, hapticsOffIcon); }
void MenuCanvas::OnSoundButtonPressed() { Toggle(soundOn, soundOnIcon, soundOffIcon); }

engine::Routine MenuCanvas::MenuCanvasTransition() {
  GameManager::StartGame();
  // Stays 0 without an animator, which makes the wait below zero seconds.
  int playingClips = 0;
  if (engine::Animator* animator = uIAnimator.Get()) {
    animator->SetTrigger("Start Game");
    playingClips = animator->GetCurrentAnimatorClipInfoCount(0);
  }
  // A count of clips, not their length: one playing clip waits one second.
  co_await engine::Seconds(static_cast<float>(playingClips));
  Owner().SetActive(false);
  UIManager* ui = uIManager.Get();
  // Without a UI manager the routine ends with the menu already hidden and no canvas shown.
  if (!ui) co_return;
  if (!ui->turnOffDebugging) ui->ActivateCanvas(GameCanvas::Debug);
  if (ui->needsHUD) ui->ActivateCanvas(GameCanvas::HUD);
}

// uIAnimator is left out because Awake finds it from the parent.
void MenuCanvas::DeclareFields(engine::FieldDeclaration<MenuCanvas>& fields) {
  fields.Add("uIManager", &MenuCanvas::uIManager);
  fields.Add("hapticsOnIcon", &MenuCanvas::hapticsOnIcon);
  fields.Add("hapticsOffIcon", &MenuCanvas::hapticsOffIcon);
  fields.Add("soundOnIcon", &MenuCanvas::soundOnIcon);
  fields.Add("soundOffIcon", &MenuCanvas::soundOffIcon);
  fields.Add("hapticsOn", &MenuCanvas::hapticsOn);
  fields.Add("soundOn", &MenuCanvas::soundOn);
}

}  // namespace GameFramework::UI
