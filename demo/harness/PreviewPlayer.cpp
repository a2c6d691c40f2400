/*
 * Lays out the whole run in the constructor and turns its presses into pointer events. The script
 * tests a condition after each frame; when a move is due, it looks its button up afresh and Press
 * schedules a down and an up for the coming frames. A button that cannot be found is only told
 * through say_, and the script still goes on to its next move.
 */
#include "demo/harness/PreviewPlayer.h"

#include "demo/harness/PreviewObserver.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/ParticleBtn.h"
#include "game/UIManager.h"

#include <cmath>
#include <cstdio>

namespace demo {

namespace {

// Frames the player looks at the panel before pressing.
constexpr int kGlance = 20;
// The longer wait, 40 frames or two thirds of a second at 60 frames a second.
constexpr int kLook = 40;

bool Shown(const engine::Ref<engine::SceneObject>& object) {
  const engine::SceneObject* live = object.Get();
  return live && live->ActiveSelf();
}

}  // namespace

PreviewPlayer::PreviewPlayer(engine::ScriptedInput& input, const PreviewObserver& observer, LineSink say)
    : input_(input), say_(std::move(say)) {
  // The conditions and moves hold `this` and the observer by reference, so neither may move or go
  // away while the script runs.
  const auto panel = [this] { return PanelShown(); };
  // Waits for PanelUp rather than the panel alone, since the panel can be active before its
  // buttons are made.
  script_.Then([&observer] { return observer.PanelUp(); }, kLook, [this] { PressEffect(1); });
  // Just after a press the panel still counts as shown. The 20 frames outlast that delay, and the
  // count starts over once the panel hides, so this press waits for its return.
  script_.Then(panel, kGlance, [this] { PressEffect(3); });
  script_.Then(panel, kGlance, [this] { PressButton("InfoButton", "the info button"); });
  script_.Then([this] { return InfoShown(); }, kLook, [this] { PressButton("BackButton", "the back button"); });
  script_.Then(panel, kGlance, [this] { PressEffect(5); });
  script_.Then(panel, kLook, [this] { say_("has watched every effect it pressed: the preview is done"); });
}

bool PreviewPlayer::PanelShown() const {
  const UIManager* manager = UIManager::Instance();
  return manager && Shown(manager->Btns_UI);
}

bool PreviewPlayer::InfoShown() const {
  const UIManager* manager = UIManager::Instance();
  return manager && Shown(manager->Info_UI);
}

void PreviewPlayer::PressEffect(int number) {
  const UIManager* manager = UIManager::Instance();
  const engine::RectTransform* grid = manager ? manager->Particle_Parent.Get() : nullptr;
  if (grid) {
    for (const engine::Transform* child : grid->GetTransform().Children()) {
      const ParticleBtn* button = child->Owner().GetComponent<ParticleBtn>();
      // Matched by Index, not by place in the grid: button 3 is the one with Index 2.
      if (button && button->Index == number - 1) return Press(&child->Owner(), "button " + std::to_string(number));
    }
  }
  say_("finds no button " + std::to_string(number) + " to press");
}

void PreviewPlayer::PressButton(const char* name, const char* what) {
  const UIManager* manager = UIManager::Instance();
  if (manager) {
    // Hidden panels are searched too, so the script's condition must see that the right one is up.
    // A name found on both resolves to Btns_UI.
    for (const engine::SceneObject* panel : {manager->Btns_UI.Get(), manager->Info_UI.Get()}) {
      const engine::Transform* found = panel ? panel->GetTransform().Find(name) : nullptr;
      if (found) return Press(&found->Owner(), what);
    }
  }
  say_(std::string("finds no ") + what + " to press");
}

void PreviewPlayer::Press(const engine::SceneObject* button, const std::string& what) {
  const engine::RectTransform* rect = button->GetComponent<engine::RectTransform>();
  if (!rect) {
    say_("finds no place to press " + what);
    return;
  }
  const engine::Vector2 point = rect->ScreenRect().Center();
  // The current frame has already been stepped, so the press is set ahead: after frame 100, down
  // at 101 and up at 102.
  const std::uint64_t frame = engine::Time::FrameCount() + 1;
  input_.PointerDown(frame, point);
  input_.PointerUp(frame + 1, point);
  char at[48];
  std::snprintf(at, sizeof at, "(%ld, %ld)", std::lround(point.x), std::lround(point.y));
  say_("presses " + what + " at " + at);
}

}  // namespace demo
