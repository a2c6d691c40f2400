/*
 * Turns the state of rocketeers, missiles, burning zones and caravans into report lines by
 * comparing it with what was stored a frame earlier. Watch fills the lists for a level, and
 * AfterFrame then walks them once per frame. Missiles join later, when a shot is noticed. Drain
 * ticks come in separately through TakeDrainTick, and ReportBurns gives their sum when the zone
 * goes off.
 */
#include "demo/harness/CombatWatch.h"

#include "ec/Entity.h"
#include "ec/LifeComponent.h"
#include "engine/core/Math.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/Caravan.h"
#include "game/OvertimeDamager.h"
#include "game/RPGMissile.h"
#include "game/RPGSoldier.h"
#include "movement/MovementComponent.h"
#include "movement/MovementMode.h"

#include <algorithm>
#include <cstdio>

namespace demo {

namespace {

// A missile this near the player is reported as closing in, once.
constexpr float kClosingIn = 4.0f;

std::string Tenths(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
  return text;
}

// Counts the trucks whose movement is both in progress and allowed. A truck that is gone, or has
// no movement component or current mode, counts as standing.
int MovingTrucks(const Caravan& caravan) {
  int moving = 0;
  for (const engine::Ref<GameFramework::EC::Entity>& truck : caravan.movingEntities) {
    GameFramework::EC::Entity* entity = truck.Get();
    const auto* movement = entity ? entity->GetEntityComponent<GameFramework::EC::MovementComponent>() : nullptr;
    const GameFramework::EC::MovementMode* mode = movement ? movement->CurrentMovementMode() : nullptr;
    if (mode && mode->IsMovementInProgress() && mode->CanMove()) ++moving;
  }
  return moving;
}

}  // namespace

void CombatWatch::Watch(engine::World& world) {
  world_ = &world;
  player_ = world.FindWithTag("Player");
  launchers_.clear();
  missiles_.clear();
  burns_.clear();
  convoys_.clear();
  for (RPGSoldier* soldier : world.FindObjectsOfType<RPGSoldier>()) {
    // Starting from the timer's present value keeps a soldier who is already partway to a shot
    // from being reported on the first frame.
    launchers_.push_back({soldier, soldier->ShootTimer()});
  }
  for (OvertimeDamager* damager : world.FindObjectsOfType<OvertimeDamager>()) burns_.push_back({damager});
  for (Caravan* caravan : world.FindObjectsOfType<Caravan>()) convoys_.push_back({caravan});
}

void CombatWatch::AfterFrame() {
  // Shots go first, so that a missile fired in this frame is already tracked when ReportMissiles
  // measures distances.
  ReportShots();
  ReportMissiles();
  ReportBurns();
  ReportConvoys();
}

void CombatWatch::ReportShots() {
  for (Launcher& launcher : launchers_) {
    const RPGSoldier* soldier = launcher.soldier.Get();
    if (!soldier) continue;
    // The timer goes back to 0 at each shot and only grows in between.
    const bool fired = soldier->ShootTimer() < launcher.lastTimer;
    // Stored before the early exit, so that each frame compares with the one just before it: 2.9
    // then 0.0 is a shot, 0.0 then 0.1 is not.
    launcher.lastTimer = soldier->ShootTimer();
    if (!fired) continue;
    report_(soldier->Owner().Name() + " fires a missile");
    TrackNewMissiles(soldier->Owner().Name());
  }
}

void CombatWatch::TrackNewMissiles(const std::string& shooter) {
  // The search covers the whole world, and each missile not yet listed is credited to this
  // shooter.
  for (RPGMissile* missile : world_->FindObjectsOfType<RPGMissile>()) {
    const bool tracked = std::any_of(missiles_.begin(), missiles_.end(),
                                     [missile](const Missile& known) { return known.missile.Get() == missile; });
    if (!tracked) missiles_.push_back({missile, shooter});
  }
}

void CombatWatch::ReportMissiles() {
  const engine::SceneObject* player = player_.Get();
  if (!player) return;
  for (Missile& flight : missiles_) {
    const RPGMissile* missile = flight.missile.Get();
    if (!missile || flight.closeReported || missile->Executed()) continue;
    const float distance =
        engine::Vec3::Distance(missile->GetTransform().Position(), player->GetTransform().Position());
    if (distance > kClosingIn) continue;
    // Marks this flight only. At 4.2 m nothing happens, at 3.9 m the line is written, and later
    // frames skip the missile.
    flight.closeReported = true;
    report_("missile of " + flight.shooter + " closing in: " + Tenths(distance) + " m from the player");
  }
}

// The exact float comparison relies on the damage being the same product of the same two values,
// taken within the same frame. At 30 health per second and a frame of 0.5 s, only a hit of exactly
// 15 matches. The first matching zone takes the whole tick.
bool CombatWatch::TakeDrainTick(const GameFramework::EC::LifeComponent& life, float damage) {
  if (!life.Owner().CompareTag("Player")) return false;
  for (Burn& burn : burns_) {
    const OvertimeDamager* damager = burn.damager.Get();
    // The very amount the damager takes off this frame.
    if (!damager || !damager->DoDamage() || damage != damager->damagePerSecond * engine::Time::DeltaTime()) continue;
    burn.drained += damage;
    return true;
  }
  return false;
}

void CombatWatch::ReportBurns() {
  for (Burn& burn : burns_) {
    const OvertimeDamager* damager = burn.damager.Get();
    // A damager that is gone counts as off, so a zone removed while burning still gets its closing
    // line and total.
    const bool on = damager && damager->DoDamage();
    if (on == burn.on) continue;
    burn.on = on;
    const std::string name = damager ? damager->Owner().Name() : std::string("a burning zone");
    if (on) {
      report_("burning zone " + name + " on: it drains the player's health");
    } else {
      report_("burning zone " + name + " off: it drained " + Tenths(burn.drained) + " health");
      burn.drained = 0.0f;
    }
  }
}

void CombatWatch::ReportConvoys() {
  for (Convoy& convoy : convoys_) {
    const Caravan* caravan = convoy.caravan.Get();
    if (!caravan) continue;
    const int moving = MovingTrucks(*caravan);
    const int before = convoy.moving;
    convoy.moving = moving;
    // Only a change between none and some is reported: 3 to 2 is silent, 2 to 0 is a halt, 0 to 1
    // drives on. The initial -1 keeps the first frame silent.
    if (before < 0 || (moving == 0) == (before == 0)) continue;
    const std::string trucks = std::to_string(caravan->movingEntities.size()) + " trucks";
    report_("caravan " + caravan->Owner().Name() +
            (moving == 0 ? " halted: its " + trucks + " stand" : " drives on: " + trucks + " moving"));
  }
}

}  // namespace demo
