/*
 * Follows the preview's UIManager by comparing it with flags kept from the frame before. Nothing
 * is reported until the grid holds buttons; that frame sizes the per-effect vectors and sets up_,
 * which PanelUp passes on to the preview player, and then goes on to the ordinary comparisons.
 * Report looks the belt up anew for each line and leaves the offset out when there is none.
 */
#include "demo/harness/PreviewObserver.h"

#include "engine/presentation/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "game/Scroll_Track.h"
#include "game/UIManager.h"

#include <cstdio>

namespace demo {

namespace {

bool Shown(const engine::Ref<engine::SceneObject>& object) {
  const engine::SceneObject* live = object.Get();
  return live && live->ActiveSelf();
}

// A missing grid counts as 0 buttons, which AfterFrame takes as not up yet.
std::size_t ButtonCount(const UIManager& manager) {
  const engine::RectTransform* grid = manager.Particle_Parent.Get();
  return grid ? grid->GetTransform().Children().size() : 0;
}

}  // namespace

PreviewObserver::PreviewObserver(engine::World& world, LineSink report) : world_(world), report_(std::move(report)) {}

void PreviewObserver::Report(const std::string& text) const {
  const Scroll_Track* belt = world_.FindObjectOfType<Scroll_Track>();
  if (!belt) {
    report_(text);
    return;
  }
  char offset[32];
  std::snprintf(offset, sizeof offset, "%.2f", static_cast<double>(belt->offset));
  report_(text + kBeltAt + offset);
}

// Indexes count from 0 and names from 1: index 2 is "effect 3". The index must lie within
// Particles.
std::string PreviewObserver::EffectName(const UIManager& manager, std::size_t index) {
  const engine::ParticleSystem* system = manager.Particles[index].Get();
  return "effect " + std::to_string(index + 1) + " (" + (system ? system->Owner().Name() : "gone") + ")";
}

void PreviewObserver::AfterFrame() {
  const UIManager* manager = UIManager::Instance();
  if (!manager) return;
  if (!up_) {
    // The buttons are made in the panel's first frame.
    if (ButtonCount(*manager) == 0) return;
    up_ = true;
    // Seeded from the panel itself, so its first showing is not told as "panel back".
    buttonsShown_ = Shown(manager->Btns_UI);
    playing_.assign(manager->Particles.size(), false);
    emitting_.assign(manager->Particles.size(), false);
    // Particle_Parent can be dereferenced here because a button count above 0 has shown it is set.
    const engine::Vector2 size = manager->Particle_Parent->sizeDelta;
    char panel[64];
    std::snprintf(panel, sizeof panel, "%.0f x %.0f", static_cast<double>(size.x), static_cast<double>(size.y));
    Report("preview up: " + std::to_string(manager->Particles.size()) + " effects, " +
           std::to_string(ButtonCount(*manager)) + " numbered buttons in a " + panel + " container");
  }
  const bool buttons = Shown(manager->Btns_UI);
  if (!buttons && buttonsShown_) Report("panel hidden");
  // Effects are told between the panel's hiding and its return, so changes that fall in one frame
  // still read in that order.
  WatchEffects(*manager);
  if (buttons && !buttonsShown_) Report("panel back: the buttons are up");
  buttonsShown_ = buttons;
  const bool info = Shown(manager->Info_UI);
  if (info != infoShown_) Report(info ? "info shown" : "info closed");
  infoShown_ = info;
}

void PreviewObserver::WatchEffects(const UIManager& manager) {
  // The vectors keep the size they got when the panel came up, so both bounds are needed if
  // Particles changes length later.
  for (std::size_t i = 0; i < manager.Particles.size() && i < playing_.size(); ++i) {
    const engine::ParticleSystem* system = manager.Particles[i].Get();
    const bool playing = system && !system->IsStopped();
    const bool emitting = system && system->IsEmitting();
    if (playing && !playing_[i]) Report(EffectName(manager, i) + " playing");
    // `playing` also guarantees that system is not null for ParticleCount(). Screenshots
    // recognises this line by its start, its brackets and its ending, so new wording must be
    // matched there.
    if (playing && !emitting && emitting_[i]) {
      Report(EffectName(manager, i) + " done emitting, " + std::to_string(system->ParticleCount()) +
             " particles in the air");
    }
    if (!playing && playing_[i]) Report(EffectName(manager, i) + " stopped");
    playing_[i] = playing;
    emitting_[i] = emitting;
  }
}

}  // namespace demo
