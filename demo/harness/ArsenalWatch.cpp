/*
 * Detects a swap of weapon set by comparing the animator's controller pointer with the one seen a
 * frame earlier. Watch has to run for each level before AfterFrame, since it finds the player and
 * sets the pointer to compare with.
 */
#include "demo/harness/ArsenalWatch.h"

#include "engine/presentation/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/PlayerController.h"

#include <algorithm>

namespace demo {

void ArsenalWatch::Watch(engine::World& world) {
  const engine::SceneObject* player = world.FindWithTag("Player");
  arsenal_ = player ? player->GetComponent<PlayerController>() : nullptr;
  held_ = Held();
}

const engine::AnimatorController* ArsenalWatch::Held() const {
  const PlayerController* arsenal = arsenal_.Get();
  const engine::Animator* animator = arsenal ? arsenal->animator.Get() : nullptr;
  return animator ? animator->RuntimeController().get() : nullptr;
}

void ArsenalWatch::AfterFrame() {
  const engine::AnimatorController* held = Held();
  if (held == held_) return;
  // Stored even when it is null: losing the controller goes unreported, and getting one back later
  // counts as a swap.
  held_ = held;
  const PlayerController* arsenal = arsenal_.Get();
  if (!arsenal || !held) return;
  const auto set = std::find_if(arsenal->arsenal.begin(), arsenal->arsenal.end(),
                                [held](const PlayerController::Arsenal& entry) { return entry.controller.get() == held; });
  // A controller that belongs to no entry of the arsenal is reported under its own name.
  const std::string name = set != arsenal->arsenal.end() ? set->name : held->name;
  const engine::SceneObject* weapon = arsenal->weap.Get();
  report_("armed: the " + name + " set, " + (weapon ? weapon->Name() : std::string("nothing")) + " in the right hand");
}

}  // namespace demo
