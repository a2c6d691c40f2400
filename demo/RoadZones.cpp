/*
 * Builds the road's pieces at given z positions, as scene objects carrying a collider, a look and
 * a component that reacts to contact. Band lays a flat strip with a trigger across the road, and
 * the start gate, checkpoint, finish line, pads, spikes and stun bar start from it, while Poi and
 * Action attach the point of interest where a piece needs one. The wall is solid and the pit has
 * its own trigger. In the burning wreck, the zone that switches the fire is a separate object from
 * the wreck, joined to it by wired calls.
 */
#include "demo/RoadZones.h"

#include "builder/SceneBuilder.h"
#include "demo/Looks.h"
#include "demo/Scenery.h"
#include "demo/SpawnMarkers.h"
#include "effectors/Accelerator.h"
#include "effectors/Inhibitor.h"
#include "flow/Checkpoint.h"
#include "flow/PointOfInterest.h"
#include "game/OvertimeDamager.h"
#include "input/InputHandler.h"

namespace demo {

using builder::ObjectBuilder;
using builder::SceneBuilder;
using builder::Call;

namespace {

using GameFramework::POI::POIAction;
using GameFramework::POI::POIInfo;
using GameFramework::POI::PointOfInterest;

constexpr float kAcross = 6.0f;  // wider than a full swerve takes the player

// A band across the road, flat on it, for zones that the player runs through.
ObjectBuilder Band(SceneBuilder& scene, const char* name, float z, const engine::Color& color) {
  // The trigger is 6 wide but the strip only 4, so a player beside the painted band still touches
  // the zone. The strip lies between y 0.005 and 0.035, which puts its top above the road's top at
  // 0.01.
  ObjectBuilder band = scene.Object(name).At({0.0f, 0.0f, z});
  band.Trigger({kAcross, 2.0f, 0.6f});
  band.With(Solid(engine::MeshShape::Box, color, {4.0f, 0.03f, 0.6f}, {0.0f, 0.02f, 0.0f}));
  return band;
}

// Sets the tag itself, overwriting whatever the caller put in `info`, so zones made through here
// match the player. The lambda moves from the captured parameter, which relies on Add running it
// before returning.
PointOfInterest& Poi(ObjectBuilder& zone, POIInfo info) {
  info.matchTag = "Player";
  return zone.Add<PointOfInterest>(
      [&info](PointOfInterest& poi) { poi.pointOfInterestInfos.push_back(std::move(info)); });
}

POIInfo Action(POIAction action) {
  POIInfo info;
  info.poiAction = action;
  return info;
}

}  // namespace

// Makes a zone with no look of its own. The returned list lives inside the zone's first info, so
// the reference holds only while the zone exists and that element stays where it is.
engine::EventList<>& BuildEventZone(SceneBuilder& scene, const char* name, float z) {
  ObjectBuilder zone = scene.Object(name).At({0.0f, 0.0f, z}).Trigger({kAcross, 2.0f, 0.6f});
  return Poi(zone, Action(POIAction::CallEvent)).pointOfInterestInfos.front().eventToCall;
}

void BuildStartGate(SceneBuilder& scene, float z, GameFramework::InputFramework::InputHandler& controls, int info) {
  ObjectBuilder gate = Band(scene, "Start Gate", z, looks::kStartLine);
  POIInfo toSwerve = Action(POIAction::SwitchInputInfo);
  // The handler belongs to the caller, and the gate only refers to it.
  toSwerve.inputHandler = controls;
  toSwerve.inputInfoToSwitchTo = info;
  Poi(gate, std::move(toSwerve));
}

void BuildCheckpoint(SceneBuilder& scene, float z) {
  ObjectBuilder flag = Band(scene, "Checkpoint", z, looks::kCheckpoint);
  // A post 2 high, centred at y 1 so that it stands on the floor. At x -2.3 it is just outside the
  // strip, whose edge is at -2.
  flag.With(Solid(engine::MeshShape::Box, looks::kCheckpoint, {0.15f, 2.0f, 0.15f}, {-2.3f, 1.0f, 0.0f}));
  PointOfInterest& zone = Poi(flag, Action(POIAction::CallEvent));
  // The child has no offset, so the respawn place is the checkpoint's own position on the road.
  // The point of interest and this child must exist before the Checkpoint is configured, because
  // it is handed both.
  ObjectBuilder respawnPoint = flag.Child("Respawn Point");
  MarkSpawnOn(respawnPoint, SpawnKind::Respawn);
  engine::Transform& respawn = respawnPoint.Transform();
  flag.Add<GameFramework::Checkpoint>([&](GameFramework::Checkpoint& checkpoint) {
    checkpoint.connectedPOI = zone;
    checkpoint.checkpointRespawnTransform = respawn;
  });
}

void BuildFinishLine(SceneBuilder& scene, float z) {
  ObjectBuilder line = Band(scene, "Finish Line", z, looks::kFinishLine);
  // Nothing is added to the event list here, so crossing the line calls nothing that this function
  // set up.
  Poi(line, Action(POIAction::CallEvent));
}

namespace {

// A pad that multiplies the player's `category` by `factor` for a second.
void BuildPad(SceneBuilder& scene, const char* name, float z, const engine::Color& look, AcceleratorType category,
              float factor) {
  Band(scene, name, z, look).Add<Accelerator>([category, factor](Accelerator& pad) {
    pad.acceleratorCategory = category;
    // The factor is used as a multiplier and the countdown bounds the effect to 1 second.
    pad.isMultiplier = true;
    pad.multiplyingFactor = factor;
    pad.enableCountdown = true;
    pad.effectCountdown = 1.0f;
  });
}

}  // namespace

void BuildSpeedPad(SceneBuilder& scene, float z) {
  // A factor of 1.4 turns a speed of 5 into 7 while the effect lasts.
  BuildPad(scene, "Speed Pad", z, looks::kSpeedGate, AcceleratorType::Speed, 1.4f);
}

void BuildSizePad(SceneBuilder& scene, float z) {
  // A factor above 1 enlarges: a size of 1 becomes 1.3 while the effect lasts.
  BuildPad(scene, "Size Pad", z, looks::kShrinkGate, AcceleratorType::Size, 1.3f);
}

void BuildWall(SceneBuilder& scene, const char* name, float z, float x, float width) {
  // Box makes a solid collider where the other pieces use triggers. With x -1 and width 2 the wall
  // covers x -2 to 0, the left half of the 4-wide road.
  ObjectBuilder wall = scene.Object(name).At({x, 0.0f, z}).Box({width, 2.0f, 0.5f});
  wall.With(Solid(engine::MeshShape::Box, looks::kWall, {width, 2.0f, 0.5f}, {0.0f, 1.0f, 0.0f}));
  wall.Add<Inhibitor>([](Inhibitor& hazard) { hazard.inhibitorCategory = InhibitorType::Obstacle; });
}

void BuildSpikes(SceneBuilder& scene, float z) {
  ObjectBuilder spikes = Band(scene, "Spikes", z, looks::kSpikes);
  // The four spikes are looks only, each half a unit high and resting on the floor. The band's
  // single trigger does the hitting, so running between two spikes counts as a hit too.
  for (float x : {-1.5f, -0.5f, 0.5f, 1.5f}) {
    spikes.With(Solid(engine::MeshShape::Box, looks::kSpikes, {0.2f, 0.5f, 0.2f}, {x, 0.25f, 0.0f}));
  }
  spikes.Add<Inhibitor>([](Inhibitor& hazard) {
    hazard.inhibitorCategory = InhibitorType::Obstacle;
    hazard.isDamager = true;
    hazard.damageAmount = 10.0f;
  });
}

void BuildStunBar(SceneBuilder& scene, float z) {
  ObjectBuilder bar = Band(scene, "Stun Bar", z, looks::kStunPuddle);
  // The raised bar is a look at a height of about 1.6, as wide as the trigger. Contact comes from
  // the band's trigger, not from the bar.
  bar.With(Solid(engine::MeshShape::Box, looks::kStunPuddle, {kAcross, 0.15f, 0.15f}, {0.0f, 1.6f, 0.0f}));
  bar.Add<Inhibitor>([](Inhibitor& hazard) {
    hazard.inhibitorCategory = InhibitorType::Obstacle;
    hazard.isStunner = true;
    hazard.stunTime = 0.5f;
  });
}

void BuildPit(SceneBuilder& scene, float z, float x, float width) {
  // The trigger takes the pit's own width, not kAcross, so the player can swerve past it. The hole
  // is a dark slab on the road's surface, and the Fall category makes it count as a fall.
  ObjectBuilder pit = scene.Object("Pit").At({x, 0.0f, z}).Trigger({width, 2.0f, 1.5f});
  pit.With(Solid(engine::MeshShape::Box, looks::kPit, {width, 0.04f, 1.5f}, {0.0f, 0.03f, 0.0f}));
  pit.Add<Inhibitor>([](Inhibitor& hazard) { hazard.inhibitorCategory = InhibitorType::Fall; });
}

void BuildBurningWreck(SceneBuilder& scene, const engine::Vector3& position, float reachFrom, float perSecond) {
  ObjectBuilder wreck = scene.Object("Burning Wreck").At(position);
  wreck.With(Solid(engine::MeshShape::Box, looks::kWreck, {1.6f, 1.0f, 2.6f}, {0.0f, 0.5f, 0.0f}));
  wreck.With(Solid(engine::MeshShape::Box, looks::kFlame, {1.2f, 1.2f, 1.8f}, {0.0f, 1.6f, 0.0f}));
  // Its fire reaches the whole level from the first frame: the zone before it switches it on and off.
  OvertimeDamager& fire = wreck.Add<OvertimeDamager>([perSecond](OvertimeDamager& damager) {
    damager.damagePerSecond = perSecond;
    damager.SetDoDamage(false);
  });
  // `reachFrom` must be less than the wreck's z, or the length is not positive. For a wreck at z
  // 20 and a reach from 12, the length is 8 and the centre 16, which covers 12 to 20.
  const float length = position.z - reachFrom;
  ObjectBuilder reach = scene.Object("Fire's Reach").At({0.0f, 0.0f, reachFrom + length * 0.5f});
  reach.Trigger({kAcross, 2.0f, length});
  // Matched by tag, so only the player's own contacts switch the fire.
  POIInfo in = Action(POIAction::CallEvent);
  in.matchTag = "Player";
  in.triggerTypes = {GameFramework::TriggerType::Enter};
  // Copied before `in` is moved into the list below, so it keeps the action and the tag and
  // differs only in its trigger type.
  POIInfo out = in;
  out.triggerTypes = {GameFramework::TriggerType::Exit};
  PointOfInterest& zone = reach.Add<PointOfInterest>([&](PointOfInterest& poi) {
    poi.pointOfInterestInfos.push_back(std::move(in));
    poi.pointOfInterestInfos.push_back(std::move(out));
  });
  // Wired after both infos are in the list, so the calls land on the stored elements. The indices
  // follow the push order: 0 is entering, 1 is leaving.
  Call(zone.pointOfInterestInfos[0].eventToCall, fire, "SetDoDamage", true);
  Call(zone.pointOfInterestInfos[1].eventToCall, fire, "SetDoDamage", false);
}

}  // namespace demo
