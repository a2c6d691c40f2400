/*
 * Turns a level's state into report lines by comparing it, frame by frame, with what was last
 * seen. Watch takes the starting snapshot and subscribes to the zones' events; those events only
 * raise flags, and AfterFrame then reads the flags, contact counts, checkpoint, player position
 * and slider and reports what changed. Watch has to run again for a new level, and the world must
 * outlive the calls to AfterFrame, since its time is held by plain pointer.
 */
#include "demo/harness/ZoneWatch.h"

#include "effectors/Accelerator.h"
#include "effectors/Inhibitor.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "flow/Checkpoint.h"
#include "flow/PointOfInterest.h"
#include "ui/LevelProgressSlider.h"

namespace demo {

namespace {

// Contacts this many physics steps apart or closer belong to one pass; a pause
// stops the steps, so a stay that goes on after it is still the same pass.
constexpr std::uint64_t kOnePass = 3;
// A jump back along the track this long in one frame is a respawn, not a run.
constexpr float kRespawnJump = 1.0f;
// Farther than the player runs in a frame.
constexpr float kFrameTravel = 0.5f;

std::string What(const Accelerator& pad) {
  switch (pad.acceleratorCategory) {
    case AcceleratorType::Speed: return "speed";
    case AcceleratorType::Size: return "size";
    case AcceleratorType::Protection: return "protection";
  }
  return "?";
}

// A fall is settled before the flags are looked at, and the flags count only for an obstacle; a
// piece that both damages and stuns reads as damage.
std::string What(const Inhibitor& hazard) {
  if (hazard.inhibitorCategory == InhibitorType::Fall) return "a fall, the run is lost";
  if (hazard.inhibitorCategory != InhibitorType::Obstacle) return "no effect";
  if (hazard.isDamager) return "damage";
  if (hazard.isStunner) return "a stun";
  return "an obstacle, the run is lost";
}

}  // namespace

void ZoneWatch::Watch(engine::World& world) {
  time_ = &world.GetTime();
  zones_.clear();
  pads_.clear();
  hazards_.clear();
  const std::vector<GameFramework::POI::PointOfInterest*> pois =
      world.FindObjectsOfType<GameFramework::POI::PointOfInterest>();
  zones_.resize(pois.size());  // the connections capture their zone's place, which stays put from here
  for (std::size_t i = 0; i < pois.size(); ++i) {
    Zone& zone = zones_[i];
    zone.name = pois[i]->Owner().Name();
    zone.trigger = pois[i]->Owner().GetComponent<engine::Collider>();
    zone.connection = pois[i]->onPOIActivated.Subscribe([&zone] { zone.contactThisFrame = true; });
  }
  // Starting from the present count keeps contacts made before the watch out of the report.
  for (Accelerator* pad : world.FindObjectsOfType<Accelerator>()) pads_.push_back({pad, pad->NumberOfCollisions()});
  for (Inhibitor* hazard : world.FindObjectsOfType<Inhibitor>()) {
    hazards_.push_back({hazard, hazard->NumberOfCollisions()});
  }
  checkpoint_ = GameFramework::Checkpoint::ActivatedCheckpoint();
  const std::vector<GameFramework::UI::LevelProgressSlider*> sliders =
      world.FindObjectsOfType<GameFramework::UI::LevelProgressSlider>();
  progress_ = sliders.empty() ? nullptr : sliders.front();
  progressDone_ = false;
  player_ = world.FindWithTag("Player");
  playerCollider_ = player_ ? player_->GetComponent<engine::Collider>() : nullptr;
  if (const engine::SceneObject* player = player_.Get()) lastZ_ = player->GetTransform().Position().z;
}

void ZoneWatch::AfterFrame() {
  ReportZones();
  ReportPieces();
  ReportCheckpoint();
  ReportProgress();
}

void ZoneWatch::ReportProgress() {
  const GameFramework::UI::LevelProgressSlider* progress = progress_.Get();
  if (!progress || progressDone_ || !progress->IsLevelComplete()) return;
  progressDone_ = true;
  report_("progress slider at its end: the level is won");
}

void ZoneWatch::ReportZones() {
  if (!time_) return;  // no level watched yet
  const std::uint64_t step = time_->fixedStepCount;
  for (Zone& zone : zones_) {
    if (!zone.contactThisFrame) continue;
    // Lowered before the player test, so that another object's contact is dropped here and does
    // not linger into the next frame.
    zone.contactThisFrame = false;
    if (!PlayerTouches(zone)) continue;
    // Zero stands for no contact yet: without that case a first contact at step 2 would be lost,
    // as 2 is not above 0 + 3. After a contact at step 100, step 103 continues the pass and step
    // 104 opens a new one.
    if (zone.lastContact == 0 || step > zone.lastContact + kOnePass) report_("zone: " + zone.name);
    zone.lastContact = step;
  }
}

// False when either collider is missing, so a zone without one is never reported.
bool ZoneWatch::PlayerTouches(const Zone& zone) const {
  const engine::Collider* trigger = zone.trigger.Get();
  const engine::Collider* player = playerCollider_.Get();
  if (!trigger || !player) return false;
  engine::Bounds reach = player->WorldBounds();
  // The contact came in a physics step of this frame; the player has moved on since.
  reach.extents += engine::Vector3(kFrameTravel);
  return reach.Intersects(trigger->WorldBounds());
}

void ZoneWatch::ReportPieces() {
  for (Counted<Accelerator>& pad : pads_) {
    const Accelerator* live = pad.piece.Get();
    // Only a changed count matters, so a rise from 2 to 5 within one frame gives one line.
    if (!live || live->NumberOfCollisions() == pad.contacts) continue;
    pad.contacts = live->NumberOfCollisions();
    report_("boost pad: " + live->Owner().Name() + ", " + What(*live));
  }
  for (Counted<Inhibitor>& hazard : hazards_) {
    const Inhibitor* live = hazard.piece.Get();
    if (!live || live->NumberOfCollisions() == hazard.contacts) continue;
    hazard.contacts = live->NumberOfCollisions();
    report_("hazard: " + live->Owner().Name() + ", " + What(*live));
  }
}

void ZoneWatch::ReportCheckpoint() {
  GameFramework::Checkpoint* activated = GameFramework::Checkpoint::ActivatedCheckpoint();
  if (activated && activated != checkpoint_.Get()) report_("checkpoint reached: " + activated->Owner().Name());
  // Stored even when null, so that the same checkpoint is reported again if it is activated anew
  // after a frame without one.
  checkpoint_ = activated;
  const engine::SceneObject* player = player_.Get();
  if (!player) return;
  const float z = player->GetTransform().Position().z;
  // A move from 40 to 12 counts, as 12 is below 39; one from 40 to 39.5 does not.
  if (activated && z < lastZ_ - kRespawnJump) report_("respawned at " + activated->Owner().Name());
  lastZ_ = z;
}

}  // namespace demo
