/*
 * Builds a grid of buttons, one per effect in Particles, and switches between that grid, a playing
 * effect and an info panel. Start clones the button template and gives each copy its index; PlayPS
 * takes such an index, hides the grid and plays the effect. shown_ carries the choice from PlayPS
 * to EffectStopped, which brings the grid back only for that effect.
 */
#include "game/UIManager.h"

#include "engine/core/Debug.h"
#include "engine/presentation/ParticleSystem.h"
#include "engine/scene/World.h"
#include "engine/serialization/FieldDeclaration.h"
#include "engine/ui/RectTransform.h"
#include "game/ParticleBtn.h"
#include "utility/Utils.h"

#include <string>

AF_REGISTER_TYPE(UIManager, engine::Component, "UIManager");
AF_REGISTER_FIELDS(UIManager, engine::Component);
AF_REGISTER_METHOD(UIManager, "InfoBtn", &UIManager::InfoBtn);
AF_REGISTER_METHOD(UIManager, "BackBtn", &UIManager::BackBtn);

namespace {
constexpr float kPanelWidth = 380.0f;
constexpr float kRowHeight = 120.0f;
constexpr int kButtonsPerRow = 3;
}  // namespace

UIManager* UIManager::Instance() {
  engine::World* world = engine::World::CurrentOrNull();
  if (!world) return nullptr;
  // Instance ids grow with creation, so the greatest one is the last made.
  UIManager* last = nullptr;
  for (UIManager* manager : world->FindObjectsOfType<UIManager>()) {
    // Managers whose Awake has not run are passed over, so a caller gets none rather than one that
    // is not yet created.
    if (manager->created_ && (!last || manager->InstanceId() > last->InstanceId())) last = manager;
  }
  return last;
}

void UIManager::Awake() { created_ = true; }

void UIManager::Start() {
  const int count = static_cast<int>(Particles.size());
  engine::RectTransform* container = Particle_Parent.Get();
  if (!container) {
    engine::Debug::LogError("UIManager " + Owner().Name() + " has no button container.");
    return;
  }
  // Integer division counts the full rows and one more is added: 7 effects give 2 * 120 + 120 =
  // 360, room for three rows; no effects still give 120.
  container->sizeDelta = {kPanelWidth, static_cast<float>(count / kButtonsPerRow) * kRowHeight + kRowHeight};
  const engine::SceneObject* button = ParticleBtn_Template.Get();
  if (!button) {
    engine::Debug::LogError("UIManager " + Owner().Name() + " has no button template.");
    return;
  }
  engine::InstantiateOptions options;
  options.parent = &container->GetTransform();
  for (int i = 0; i < count; ++i) {
    engine::SceneObject& copy = Owner().GetWorld().Instantiate(*button, options);
    if (ParticleBtn* values = copy.GetComponent<ParticleBtn>()) {
      // The index ties the button to its entry in Particles, so reordering that list after Start
      // changes what a button plays.
      values->SetValues(i);
    } else {
      engine::Debug::LogWarning("The button template " + button->Name() + " has no ParticleBtn.");
    }
  }
}

void UIManager::PlayPS(int index) {
  // Tested before anything is hidden, so a bad index leaves the panel as it was.
  if (index < 0 || index >= static_cast<int>(Particles.size())) {
    engine::Debug::LogError("UIManager " + Owner().Name() + " has no effect " + std::to_string(index) + ".");
    return;
  }
  // Must come before Play, since it also stops every effect, the chosen one included.
  SetBtnsUI_Visibility(false);
  shown_ = Particles[static_cast<std::size_t>(index)];
  if (engine::ParticleSystem* effect = shown_.Get()) effect->Play();
}

void UIManager::EffectStopped(const engine::ParticleSystem& effect) {
  // An effect that was still fading when the button was pressed would
  // otherwise bring the buttons back and stop the chosen one.
  if (&effect != shown_.Get()) return;
  // Cleared before the call below, which stops every effect: a stop report arising from that finds
  // no shown effect and returns at once.
  shown_.Reset();
  SetBtnsUI_Visibility(true);
}

void UIManager::SetBtnsUI_Visibility(bool value) {
  GameFramework::Utility::Utils::SetActive(Btns_UI, value);
  for (const engine::Ref<engine::ParticleSystem>& particles : Particles) {
    if (engine::ParticleSystem* effect = particles.Get()) effect->Stop();
  }
}

void UIManager::InfoBtn() {
  // Switches the object directly instead of through SetBtnsUI_Visibility, so no effect is stopped.
  GameFramework::Utility::Utils::SetActive(Btns_UI, false);
  GameFramework::Utility::Utils::SetActive(Info_UI, true);
}

void UIManager::BackBtn() {
  GameFramework::Utility::Utils::SetActive(Btns_UI, true);
  GameFramework::Utility::Utils::SetActive(Info_UI, false);
}

void UIManager::DeclareFields(engine::FieldDeclaration<UIManager>& fields) {
  fields.Add("Particles", &UIManager::Particles);
  fields.Add("Info_UI", &UIManager::Info_UI);
  fields.Add("Btns_UI", &UIManager::Btns_UI);
  fields.Add("ParticleBtn_Template", &UIManager::ParticleBtn_Template);
  fields.Add("Particle_Parent", &UIManager::Particle_Parent);
}
