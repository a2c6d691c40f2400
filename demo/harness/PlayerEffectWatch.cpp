/*
 * Turns the player's state into report lines by polling. Watch looks up the parts and takes a
 * baseline; after that each AfterFrame reads a fresh State, reports the fields that differ from
 * last_ and keeps the new one. Lookups happen in Watch alone, so it has to run again for a new
 * player, and a part that is absent leaves its field at the State default.
 */
#include "demo/harness/PlayerEffectWatch.h"

#include "ec/LifeComponent.h"
#include "effectors/StackPoint.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "flow/GameManager.h"
#include "movement/MovementComponent.h"

#include <cmath>
#include <cstdio>

namespace demo {

namespace {

// Two significant digits: 0.333 gives "x0.33" and 1 gives "x1".
std::string Times(float factor) {
  char text[16];
  std::snprintf(text, sizeof text, "x%.2g", static_cast<double>(factor));
  return text;
}

// Compared with the frame before, so a slow drift of less than 0.0001 a frame is not reported
// however far it adds up.
bool Changed(float a, float b) { return std::abs(a - b) > 1e-4f; }

}  // namespace

void PlayerEffectWatch::Watch(engine::World& world) {
  engine::SceneObject* player = world.FindWithTag("Player");
  player_ = player;
  const engine::Transform* look = player ? player->GetTransform().Find("Look") : nullptr;
  look_ = look ? look->Owner().GetComponent<engine::Renderer>() : nullptr;
  life_ = player ? player->GetComponent<GameFramework::EC::LifeComponent>() : nullptr;
  movement_ = player ? player->GetComponent<GameFramework::EC::MovementComponent>() : nullptr;
  const engine::Transform* backpack = player ? player->GetTransform().Find("Backpack") : nullptr;
  backpack_ = backpack ? backpack->Owner().GetComponent<GameFramework::Effectors::StackPoint>() : nullptr;
  const engine::Transform* tank = player ? player->GetTransform().Find("Tank") : nullptr;
  tank_ = tank ? &tank->Owner() : nullptr;
  // The baseline is taken without a report: a player who starts the level shrunk gives no "shrunk"
  // line.
  last_ = Read();
}

PlayerEffectWatch::State PlayerEffectWatch::Read() const {
  State state;
  const engine::SceneObject* player = player_.Get();
  // With no player the defaults stand, so an effect that was on is then told as ending: speed 1.5
  // falls to 1 and gives "boost off: speed x1".
  if (!player) return state;
  state.size = player->GetTransform().LocalScale().x;
  if (const engine::SceneObject* tank = tank_.Get()) state.tank = tank->ActiveSelf();
  if (const engine::Renderer* look = look_.Get()) state.painted = look->OverlayCount() > 0;
  // Being unable to take damage counts as a shield only while alive, so death does not read as
  // "shield up".
  if (const GameFramework::EC::LifeComponent* life = life_.Get()) state.shielded = life->IsAlive() && !life->CanTakeDamage();
  if (const GameFramework::EC::MovementComponent* movement = movement_.Get()) {
    if (const GameFramework::EC::MovementMode* mode = movement->CurrentMovementMode()) {
      state.speed = mode->MovementSpeedModifier();
      // The run pauses with the game too; only a pause during play is a stun.
      state.stunned = mode->IsMovementInProgress() && !mode->CanMove() && !GameFramework::GameManager::isPaused;
    }
  }
  if (const GameFramework::Effectors::StackPoint* backpack = backpack_.Get()) state.coins = backpack->StackPileCount();
  return state;
}

void PlayerEffectWatch::AfterFrame() {
  const State now = Read();
  Compare(now);
  last_ = now;
}

void PlayerEffectWatch::Compare(const State& now) const {
  if (Changed(now.speed, last_.speed)) {
    // On and off tell the direction of the change, not whether a boost remains: 2 down to 1.5
    // gives "boost off: speed x1.5".
    report_((now.speed > last_.speed ? "boost on: speed " : "boost off: speed ") + Times(now.speed));
  }
  if (Changed(now.size, last_.size)) {
    report_((now.size < last_.size ? "shrunk: size " : "grown: size ") + Times(now.size));
  }
  if (now.shielded != last_.shielded) report_(now.shielded ? "shield up: no damage taken" : "shield down");
  if (now.painted != last_.painted) report_(now.painted ? "painted" : "paint off");
  if (now.stunned != last_.stunned) report_(now.stunned ? "stunned: the run stands still" : "stun over: running again");
  if (now.tank != last_.tank) report_(now.tank ? "turned into a tank" : "tank model off");
  if (now.coins != last_.coins) report_("coin stacked: " + std::to_string(now.coins) + " on the backpack");
}

}  // namespace demo
