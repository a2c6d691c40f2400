/*
 * Assembles the actors of a level: the player, soldiers, convoys, pickups and wanderers. Each is a
 * scene object given a mesh, an entity and further components, with its movement set up by one
 * shared helper. Where a level has more to wire, the function returns the parts or the builder.
 * Deaths reach other components through event lists that call a method by name, so both ends must
 * exist before they are joined. An RPG soldier extends a plain one and listens to the player's
 * death, so the player has to be built first.
 */
#include "demo/LevelActors.h"

#include "builder/SceneBuilder.h"
#include "demo/Looks.h"
#include "demo/BackpackSway.h"
#include "demo/LevelCalls.h"
#include "demo/PlayerArsenal.h"
#include "demo/Runner.h"
#include "demo/Scenery.h"
#include "demo/SpawnMarkers.h"
#include "ec/AnimationComponent.h"
#include "ec/AudioComponent.h"
#include "ec/Entity.h"
#include "ec/FightingComponent.h"
#include "ec/LifeComponent.h"
#include "ec/VFXComponent.h"
#include "effectors/StackPoint.h"
#include "engine/presentation/Animator.h"
#include "engine/presentation/AudioClip.h"
#include "engine/presentation/AudioSource.h"
#include "engine/presentation/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "flow/PlayerController.h"
#include "game/ArtilleryHitComponent.h"
#include "game/Caravan.h"
#include "game/RPGMissile.h"
#include "game/RPGSoldier.h"
#include "movement/AnimatedMovementMode.h"
#include "movement/BobblingMovementMode.h"
#include "movement/DirectionalForwardMovementMode.h"
#include "movement/MovementComponent.h"
#include "movement/Spline.h"
#include "movement/SplineMovementMode.h"

#include <cstddef>
#include <memory>

namespace demo {

using builder::ObjectBuilder;
using builder::SceneBuilder;

namespace {

using namespace GameFramework::EC;

// The clip consists of just a name and a length; no sound data is given here.
std::shared_ptr<engine::AudioClip> Clip(const char* name, float seconds) {
  return std::make_shared<engine::AudioClip>(engine::AudioClip{name, seconds});
}

// A one-off burst of particles that plays out in `seconds`; hidden until played by name.
void Effect(ObjectBuilder& owner, VFXComponent& effects, const char* name, int particles, float seconds) {
  // The effect is a child of its owner and so moves with it. The owner's VFXComponent must already
  // exist, as the new object is entered in its list.
  ObjectBuilder effect = owner.Child(name);
  effect.Add<engine::ParticleSystem>([&](engine::ParticleSystem& system) {
    system.main.playOnAwake = false;
    system.main.looping = false;
    system.main.duration = seconds;
    system.main.startLifetime = seconds;
    // With no steady emission, the burst at time 0 is the only source of particles. Their lifetime
    // equals the duration, so the last ones fade as the system ends.
    system.emission.rateOverTime = 0.0f;
    system.emission.bursts = {{0.0f, particles}};
  });
  effects.vFXDataOfThisEntity.push_back({&effect.Object(), ""});
}

// `mode` becomes the object's one movement mode, started once its entity initialises it.
MovementComponent& Move(ObjectBuilder& object, std::shared_ptr<MovementMode> mode, StartMode start) {
  return object.Add<MovementComponent>([&mode, start](MovementComponent& movement) {
    movement.startMode = start;
    // The list takes its copy of the pointer before the move below can empty `mode`; in the other
    // order the list could end up holding null. Both then share one mode object.
    movement.movementModes.push_back(mode);
    movement.SetMovementMode(std::move(mode));
  });
}

// A smooth path through `points`: each point's handles lie along the line
// from its previous to its next neighbour, a sixth of that line away.
engine::SceneObject& BuildPath(SceneBuilder& scene, const std::string& name, const std::vector<engine::Vector3>& points,
                               bool looped) {
  ObjectBuilder path = scene.Object(name);
  std::vector<SplinePoint> splinePoints;
  const std::size_t count = points.size();
  for (std::size_t i = 0; i < count; ++i) {
    // Adding count before subtracting keeps the unsigned index from going below zero: on a loop of
    // four points, point 0 has (0 + 4 - 1) % 4 = 3 as its previous neighbour. At the ends of an
    // open path the point stands in for its missing neighbour.
    const engine::Vector3& previous = looped || i > 0 ? points[(i + count - 1) % count] : points[i];
    const engine::Vector3& next = looped || i + 1 < count ? points[(i + 1) % count] : points[i];
    // For open points at x = 0, 3 and 6 the middle handle is (6 - 0) / 6 = 1 long, while each end
    // has 3 / 6 = 0.5. The handles are children of the point, so their positions are offsets from
    // it.
    const engine::Vector3 handle = (next - previous) / 6.0f;
    ObjectBuilder point = path.Child("Point " + std::to_string(i)).At(points[i]);
    point.Child("H1").At(-handle);
    point.Child("H2").At(handle);
    splinePoints.emplace_back(&point.Object());
  }
  ::Spline& spline = path.Add<::Spline>([looped](::Spline& s) { s.SetLooped(looped); });
  // The points are handed over after the loop has made them all, each with its two handles in
  // place.
  spline.SetSplinePoints(std::move(splinePoints));
  return path.Object();
}

void Patrol(SceneBuilder& scene, ObjectBuilder& soldier, const SoldierDef& def) {
  auto mode = std::make_shared<SplineMovementMode>();
  // The path is a scene object of its own, not a child of the soldier, or it would be carried
  // along by the very movement it guides. It needs the patrol's points, so the caller skips
  // soldiers whose patrol is empty.
  mode->spline = BuildPath(scene, def.name + " Patrol", def.patrol, def.patrolLooped).GetComponent<::Spline>();
  mode->movementSpeed = 0.4f;  // points per second
  mode->backAndForth = !def.patrolLooped;
  mode->finalPos = 0.0f;  // the path's end: where a back-and-forth patrol turns round
  Move(soldier, std::move(mode), StartMode::StartOnPlay);
}

}  // namespace

// Builds the player at the origin and returns pointers to the components that the rest of the
// level wires up. The components belong to the scene's objects, so the pointers are good only as
// long as those objects live.
PlayerParts BuildPlayer(SceneBuilder& scene, float trackEnd) {
  ObjectBuilder player = scene.Object("Player").Tag("Player").At({0.0f, 0.0f, 0.0f});
  player.Box({1.0f, 2.0f, 1.0f});
  player.With(Solid(engine::MeshShape::Capsule, looks::kPlayer, {1.0f, 1.0f, 1.0f}, {0.0f, 1.0f, 0.0f}));
  // Dynamic, so that it hears of solid walls; contacts never tip it over, and
  // the full drag takes any push of the solver away within its step: the
  // movement alone runs the player.
  player.Add<engine::RigidBody>([](engine::RigidBody& body) {
    body.useGravity = false;
    body.freezeRotation = true;
    body.drag = 1000.0f;
  });
  player.Add<engine::Animator>();
  player.Add<engine::AudioSource>([](engine::AudioSource& source) { source.playOnAwake = false; });
  player.Add<Entity>();
  PlayerParts parts;
  parts.life = &player.AddWith<LifeComponent>(100.0f);
  player.Add<AnimationComponent>();
  parts.audio = &player.Add<AudioComponent>([](AudioComponent& audio) {
    audio.audioDataOfThisEntity = {
        {Clip("Heartbeat", 0.8f), AudioType::Perpetual, "", true},
        {Clip("Hurt", 0.4f), AudioType::Conditional, "", false},
    };
  });
  parts.controller = &player.Add<GameFramework::PlayerController>();
  auto run = std::make_shared<DirectionalForwardMovementMode>();
  run->useAcceleration = true;
  run->acceleration = 4.0f;  // metres per second squared, up to full speed in two seconds
  run->maxSpeed = 8.0f;
  // Unlike the other actors here, which use StartOnPlay, the player gets StartMode::None, so this
  // set-up does not set the run going by itself.
  Move(player, std::move(run), StartMode::None);
  // After the movement, so that its stop lands on the track's end within the frame.
  player.Add<Runner>([trackEnd](Runner& runner) { runner.trackEnd = trackEnd; });
  // Joined only now because it needs both the life component and the controller.
  builder::Call(parts.life->OnDeathEvent, *parts.controller, calls::kLoseLevel);
  // The pile has an object of its own so that BackpackSway, which tilts the object it sits on,
  // leans the pile and not the player.
  ObjectBuilder backpack = player.Child("Backpack").At({0.0f, 1.3f, -0.7f});
  parts.backpack = &backpack.Add<GameFramework::Effectors::StackPoint>([](GameFramework::Effectors::StackPoint& pile) {
    pile.stackDirection = {0.0f, 1.0f, 0.0f};
    pile.stackSize = 12;
  });
  backpack.Add<BackpackSway>();
  parts.arsenal = &BuildArsenal(player);
  parts.object = &player.Object();
  return parts;
}

// Builds a soldier from its definition, adding the patrol and the fighting component only when
// asked for. BuildRPGSoldier starts from the same result.
SoldierParts BuildSoldier(SceneBuilder& scene, const SoldierDef& def) {
  MarkSpawn(scene, def.name, def.position, SpawnKind::Enemy);
  // The half turn makes the soldier face back down the track, towards the player running up it.
  ObjectBuilder soldier = scene.Object(def.name).Tag("Enemy").At(def.position).Turned({0.0f, 180.0f, 0.0f});
  soldier.With(Solid(engine::MeshShape::Capsule, looks::kSoldier, {1.0f, 1.0f, 1.0f}, {0.0f, 1.0f, 0.0f}));
  soldier.Add<engine::Animator>();
  // A target of the artillery; it has no effect to show from the start.
  soldier.Add<ArtilleryHitComponent>([](ArtilleryHitComponent& hits) { hits.startingParticle = false; });
  SoldierParts parts;
  parts.entity = &soldier.Add<Entity>();
  parts.life = &soldier.AddWith<LifeComponent>(def.health);
  parts.life->destroyOnDeath = def.destroyOnDeath;
  soldier.Add<AnimationComponent>();
  if (!def.patrol.empty()) Patrol(scene, soldier, def);
  // parts.fighting is assigned only for a soldier that fights, so callers must allow for one
  // without it.
  if (def.fights) parts.fighting = &soldier.Add<FightingComponent>();
  parts.effects = &soldier.Add<VFXComponent>();
  Effect(soldier, *parts.effects, "MuzzleFlash", 4, 0.2f);
  Effect(soldier, *parts.effects, "Explosion", 24, 0.6f);
  // The name must match the effect made above, since the call finds it by that text.
  builder::Call(parts.life->OnDeathEvent, *parts.effects, "PlayVFX", "Explosion");
  return parts;
}

// Adds a launcher, a muzzle and a missile template to a plain soldier. `range` and `interval` go
// to the launcher, `damage` to the missile.
SoldierParts BuildRPGSoldier(SceneBuilder& scene, const SoldierDef& def, const PlayerParts& player, float range,
                             float interval, float damage) {
  const SoldierParts parts = BuildSoldier(scene, def);
  // Wraps the soldier already built, so that the parts below are added to the same object.
  ObjectBuilder soldier(parts.entity->Owner());
  ObjectBuilder muzzle = soldier.Child("Muzzle").At({0.0f, 1.2f, 0.8f});
  ObjectBuilder missile = soldier.ChildTemplate("Missile");
  missile.With(Solid(engine::MeshShape::Box, looks::kMissile, {0.35f, 0.35f, 0.9f}));
  // The same size as the mesh above, so that the missile hits where it is seen; change the two
  // together.
  missile.Add<engine::BoxCollider>([](engine::BoxCollider& collider) { collider.size = {0.35f, 0.35f, 0.9f}; });
  missile.Add<RPGMissile>([damage](RPGMissile& flight) {
    flight.damageAmount = damage;
    flight.movementSpeed = 9.0f;
    flight.rotationSpeed = 3.0f;
    flight.lifetime = 4.0f;
  });
  RPGSoldier& launcher = soldier.Add<RPGSoldier>([&](RPGSoldier& rpg) {
    rpg.muzzle = &muzzle.Object();
    rpg.missileTemplate = &missile.Object();
    rpg.activationDistance = range;
    rpg.shootTime = interval;
  });
  // Either death switches the launcher off: the soldier's own, and below the player's, so that no
  // launcher goes on once its target has died. Each RPG soldier adds its own entry to the player's
  // list.
  builder::Call(parts.life->OnDeathEvent, launcher, "SetEnabled", false);
  builder::Call(player.life->OnDeathEvent, launcher, "SetEnabled", false);
  return parts;
}

// The trucks are separate scene objects, not children of the convoy, which only refers to their
// entities, in the order of `positions`. Truck names count from 1. With no positions the caravan
// is returned with nothing added to its list.
Caravan& BuildConvoy(SceneBuilder& scene, const std::string& name, const std::vector<engine::Vector3>& positions) {
  ObjectBuilder convoy = scene.Object(name);
  Caravan& caravan = convoy.Add<Caravan>();
  for (std::size_t i = 0; i < positions.size(); ++i) {
    ObjectBuilder truck = scene.Object(name + " Truck " + std::to_string(i + 1)).At(positions[i]);
    truck.Turned({0.0f, 180.0f, 0.0f});
    truck.With(Solid(engine::MeshShape::Box, looks::kTruck, {1.4f, 1.5f, 3.0f}, {0.0f, 0.75f, 0.0f}));
    caravan.movingEntities.emplace_back(&truck.Add<Entity>());
    // Made inside the loop so that each truck has a mode of its own; one shared mode would mix the
    // trucks' movement state.
    auto drive = std::make_shared<DirectionalForwardMovementMode>();
    drive->movementSpeed = 2.0f;
    Move(truck, std::move(drive), StartMode::StartOnPlay);
  }
  return caravan;
}

// Returns the builder so that the caller can go on adding to the pickup: what is built here has a
// look and a movement, but no collider.
ObjectBuilder BuildBobbingPickup(SceneBuilder& scene, const std::string& name, const engine::Vector3& position,
                                 const engine::Color& color) {
  ObjectBuilder pickup = scene.Object(name).Tag("Pickup").At(position);
  pickup.With(Solid(engine::MeshShape::Box, color, {0.7f, 0.7f, 0.7f}));
  pickup.Add<Entity>();
  auto bob = std::make_shared<BobblingMovementMode>();
  bob->bobAmount = 0.25f;
  bob->rotationAmount = 90.0f;
  Move(pickup, std::move(bob), StartMode::StartOnPlay);
  return pickup;
}

void BuildWanderer(SceneBuilder& scene, const std::string& name, const engine::Vector3& position) {
  ObjectBuilder wanderer = scene.Object(name).At(position);
  wanderer.With(Solid(engine::MeshShape::Box, looks::kMule, {0.9f, 1.4f, 1.8f}, {0.0f, 0.7f, 0.0f}));
  wanderer.Add<Entity>();
  auto glide = std::make_shared<AnimatedMovementMode>();
  glide->loop = true;
  InternalAnimMovement step;
  step.randomMoveRadius = 5.0f;
  step.timeToCompleteMove = 1.5f;
  // The list holds three copies of the same step, so a change to `step` after this line would not
  // reach them.
  glide->iams = {step, step, step};
  Move(wanderer, std::move(glide), StartMode::StartOnPlay);
}

}  // namespace demo
