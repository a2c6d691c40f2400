/*
 * Particles run on two clocks here: Update ages, emits and retires them on frame time, while
 * AfterPhysicsStep moves them and tests their paths for hits. The public controls pass through
 * ForEachSystem, which applies them to this system and, on request, to those below it. Emission
 * cuts a step into pieces of a cycle and gives each newborn the age and flight it would have by
 * the step's end. FinishStop only marks a stop report as due and Update delivers it, so stop
 * handlers do not run inside the call that stopped the system.
 */
#include "engine/presentation/ParticleSystem.h"

#include "engine/core/Debug.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/scene/WorldInternals.h"
#include "engine/serialization/FieldDeclaration.h"

#include <algorithm>
#include <cmath>

namespace engine {

AF_REGISTER_FIELDS(ParticleCollisionModule, void);

AF_REGISTER_FIELDS(ParticleEmissionModule, void);

AF_REGISTER_FIELDS(ParticleBurst, void);

AF_REGISTER_FIELDS(ParticleMainModule, void);

AF_REGISTER_TYPE(ParticleSystem, Component, "Engine.ParticleSystem");
AF_REGISTER_FIELDS(ParticleSystem, Component);

namespace {
// RunEmission relies on a cycle longer than zero: with a zero cycle, a looping system would end
// cycles forever without using up the step.
constexpr float kMinDuration = 0.05f;
// Larger capacities are grown on demand rather than reserved up front.
constexpr std::size_t kReserveLimit = 10000;

// `value` when above `minimum`, else `minimum` (NaN included).
float AtLeast(float value, float minimum) { return value > minimum ? value : minimum; }

// Parents come before their children. A destroyed object is skipped together with everything below
// it.
void CollectDescendants(const SceneObject& object, std::vector<Ref<ParticleSystem>>& out) {
  for (Transform* child : object.GetTransform().Children()) {
    const SceneObject& childObject = child->Owner();
    if (childObject.State() == ObjectState::Destroyed) continue;
    if (auto* system = childObject.GetComponent<ParticleSystem>()) out.emplace_back(system);
    CollectDescendants(childObject, out);
  }
}

bool TakesPart(const SceneObject& object) { return object.IsLive() && object.ActiveInHierarchy(); }

// Free flight under `gravity` for `seconds`.
void FlyParticle(Particle& particle, const Vector3& gravity, float seconds) {
  // The position must be updated first, from the old velocity. From rest under gravity -10 for 0.5
  // s it changes by -1.25 and the velocity becomes -5; in the other order the fall would be -3.75.
  particle.position += particle.velocity * seconds + gravity * (0.5f * seconds * seconds);
  particle.velocity += gravity * seconds;
}

// The bound is inclusive, so a zero lifetime is dead at birth, and TestPath can kill a particle by
// setting its age to its lifetime.
bool IsDead(const Particle& particle) { return particle.age >= particle.lifetime; }

// Calls OnParticleCollision(`with`) on the live components of `target`.
void NotifyCollision(World& world, SceneObject& target, SceneObject& with) {
  if (!TakesPart(target)) return;
  const std::vector<Component*>& components = target.Components();
  // The count is taken before the loop, so components added by a handler are not called for this
  // hit.
  for (std::size_t i = 0, count = components.size(); i < count; ++i) {
    // Checked again in each round, because the previous handler may have destroyed either object.
    if (!target.IsLive() || with.State() == ObjectState::Destroyed) return;
    Component* component = components[i];
    if (component->IsLive()) WorldInternals::Guard(world, [&] { component->OnParticleCollision(with); });
  }
}
}  // namespace

// Members not listed take their defaults, so a copy starts stopped with no report due. A new
// settings field has to be added here to be copied.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Component(other), main(other.main), emission(other.emission), collision(other.collision) {}

template <class F>
void ParticleSystem::ForEachSystem(bool withChildren, F&& apply) {
  if (!withChildren) {
    apply(*this);
    return;
  }
  // Gathered first: a stop report may change the hierarchy while we go.
  std::vector<Ref<ParticleSystem>> systems{Ref<ParticleSystem>(this)};
  CollectDescendants(Owner(), systems);
  for (const Ref<ParticleSystem>& ref : systems) {
    // An earlier call in this loop may have destroyed a system gathered above, so each one is
    // looked up again.
    if (ParticleSystem* system = ref.Get(); system && system->IsLive()) apply(*system);
  }
}

void ParticleSystem::Play(bool withChildren) {
  ForEachSystem(withChildren, [](ParticleSystem& system) { system.PlaySelf(); });
}

void ParticleSystem::Pause(bool withChildren) {
  ForEachSystem(withChildren, [](ParticleSystem& system) { system.PauseSelf(); });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
  ForEachSystem(withChildren, [behavior](ParticleSystem& system) { system.StopSelf(behavior); });
}

void ParticleSystem::Clear(bool withChildren) {
  ForEachSystem(withChildren, [](ParticleSystem& system) { system.particles_.clear(); });
}

void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart) {
  if (!std::isfinite(seconds)) {
    Debug::LogError("ParticleSystem.Simulate: the time must be a finite number of seconds.");
    return;
  }
  ForEachSystem(withChildren, [seconds, restart](ParticleSystem& system) { system.SimulateSelf(seconds, restart); });
}

void ParticleSystem::PlaySelf() {
  stopReportDue_ = false;
  if (paused_) {
    paused_ = false;
    return;
  }
  // A system that is only living out its last particles passes this line: it gets a new cycle,
  // keeps those particles and does not wait for the start delay again.
  if (playing_ && emitting_) return;
  if (!playing_) delayLeft_ = AtLeast(main.startDelay, 0.0f);
  playing_ = true;
  StartCycle();
}

void ParticleSystem::PauseSelf() {
  // Only a playing system can be paused, so paused_ implies playing_; FinishStop clears both
  // together.
  if (playing_) paused_ = true;
}

void ParticleSystem::StopSelf(ParticleSystemStopBehavior behavior) {
  if (!playing_) return;
  // A stopped system must leave the pause, or its remaining particles would not age and it could
  // never finish.
  paused_ = false;
  emitting_ = false;
  delayLeft_ = 0.0f;
  if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) particles_.clear();
  StopIfSpent();
}

void ParticleSystem::SimulateSelf(float seconds, bool restart) {
  // A stopped system has nothing to continue, so it starts afresh even without `restart`.
  if (restart || !playing_) {
    stopReportDue_ = false;
    particles_.clear();
    delayLeft_ = AtLeast(main.startDelay, 0.0f);
    playing_ = true;
    StartCycle();
  }
  paused_ = false;
  // Fly comes before Advance because Spawn already gives new particles their flight; the other way
  // round they would move twice. No collisions are tested on this path.
  Fly(AtLeast(seconds, 0.0f));
  Advance(AtLeast(seconds, 0.0f));
  // Advance may have ended the system, and a stopped one must not be marked paused.
  if (playing_) paused_ = true;
}

void ParticleSystem::StartCycle() {
  time_ = 0.0f;
  emissionCarry_ = 0.0f;
  emitting_ = true;
  const auto capacity = std::min(static_cast<std::size_t>(std::max(main.maxParticles, 0)), kReserveLimit);
  if (particles_.capacity() < capacity) particles_.reserve(capacity);
}

void ParticleSystem::Update() {
  // The full name is needed because the member function Time() hides the Time class here. A
  // negative or NaN speed counts as 0.
  if (playing_ && !paused_) Advance(::engine::Time::DeltaTime() * AtLeast(main.simulationSpeed, 0.0f));
  if (stopReportDue_) ReportStop();
}

void ParticleSystem::Advance(float seconds) {
  // Ageing goes first, since new particles arrive with their age within this step already set and
  // would otherwise age twice.
  AgeParticles(seconds);
  if (emitting_) RunEmission(seconds);
  StopIfSpent();
}

void ParticleSystem::AgeParticles(float seconds) {
  for (Particle& particle : particles_) particle.age += seconds;
  std::erase_if(particles_, IsDead);
}

void ParticleSystem::RunEmission(float seconds) {
  const Transform& transform = GetTransform();
  // Sampled once per step, so particles due early in a long step also start from the object's
  // present position.
  launch_ = {transform.Position(), transform.Forward() * main.startSpeed, Gravity()};
  float remaining = seconds;
  if (delayLeft_ > 0.0f) {
    // With 0.3 s of delay left and a 0.5 s step, 0.3 s is waited and the other 0.2 s goes to
    // emission.
    const float waited = std::min(remaining, delayLeft_);
    delayLeft_ -= waited;
    remaining -= waited;
    if (delayLeft_ > 0.0f) return;
  }
  const float lifetime = AtLeast(main.startLifetime, 0.0f);
  while (emitting_ && remaining > 0.0f) {
    const float cycle = AtLeast(main.duration, kMinDuration);
    // True on entry when the duration was shortened below the time already reached in the cycle.
    if (time_ >= cycle) {
      EndCycle();
      continue;
    }
    // Whole cycles that end more than a lifetime before the step's end leave nothing alive.
    if (main.looping && time_ == 0.0f && remaining > lifetime + cycle) {
      // With a cycle of 1 s, a lifetime of 2 s and 10.5 s remaining, floor(8.5) = 8 cycles are
      // skipped and 2.5 s are left to emit. Only a cycle at time 0 qualifies, so the phase is
      // unchanged.
      remaining -= std::floor((remaining - lifetime) / cycle) * cycle;
    }
    const float toCycleEnd = cycle - time_;
    const float segment = std::min(toCycleEnd, remaining);
    // A piece that ends a lifetime or more before the step's end could only emit dead particles.
    if (remaining - segment < lifetime) EmitSegment(segment, remaining);
    remaining -= segment;
    // The end is assigned rather than added up, as rounding could leave the time just short of the
    // cycle.
    time_ = segment == toCycleEnd ? cycle : time_ + segment;
    if (time_ >= cycle) EndCycle();
  }
}

// Emits what falls due in [time_, time_ + segmentLength), each particle aged
// by the time left from its emission to the end of the step.
void ParticleSystem::EmitSegment(float segmentLength, float secondsToStepEnd) {
  const float start = time_;
  for (const ParticleBurst& burst : emission.bursts) {
    // The start is included and the end is not, so a burst on the border of two pieces fires once,
    // in the later one.
    if (burst.time < start || burst.time >= start + segmentLength) continue;
    for (int i = 0; i < burst.count; ++i) Spawn(secondsToStepEnd - (burst.time - start));
  }
  const float rate = emission.rateOverTime;
  // Written as a negation so that NaN is refused too; the carry stays as it was.
  if (!(rate > 0.0f) || !std::isfinite(rate)) return;
  const double carry = emissionCarry_;
  // At rate 10 with no carry, 0.25 s owes 2.5: two particles are due, at 0.1 and 0.2 s, and 0.5 is
  // carried. The next piece then has its first at (1 - 0.5) / 10 = 0.05 s.
  const double owed = carry + static_cast<double>(rate) * segmentLength;
  const double due = std::floor(owed);
  // Particle j is due (j - carry) / rate into the segment; the earlier ones are already dead.
  const double lifetime = AtLeast(main.startLifetime, 0.0f);
  // The first j whose age at the step's end is below the lifetime. With rate 10, no carry, 5 s to
  // the end and a lifetime of 2 s it is 31, aged 1.9 s; the 30 before it are not looped over.
  const double firstAlive = std::max(1.0, std::floor(carry + rate * (secondsToStepEnd - lifetime)) + 1.0);
  const auto limit = static_cast<std::size_t>(std::max(main.maxParticles, 0));
  for (double j = firstAlive; j <= due && particles_.size() < limit; j += 1.0) {
    Spawn(static_cast<float>(secondsToStepEnd - (j - carry) / rate));
  }
  // Particles that found no room are dropped, not owed: only the fraction passes on.
  emissionCarry_ = static_cast<float>(owed - due);
}

void ParticleSystem::Spawn(float age) {
  const float lifetime = AtLeast(main.startLifetime, 0.0f);
  age = std::max(age, 0.0f);
  // Bursts depend on this capacity check, as their loop has none of its own.
  if (age >= lifetime || particles_.size() >= static_cast<std::size_t>(std::max(main.maxParticles, 0))) return;
  Particle particle{launch_.origin, launch_.velocity, age, lifetime};
  // Born `age` seconds before the end of the step: it has flown that long.
  FlyParticle(particle, launch_.gravity, age);
  particles_.push_back(particle);
}

Vector3 ParticleSystem::Gravity() const { return Owner().GetWorld().Physics().Gravity() * main.gravityModifier; }

void ParticleSystem::Fly(float seconds) {
  const Vector3 gravity = Gravity();
  for (Particle& particle : particles_) FlyParticle(particle, gravity, seconds);
}

void ParticleSystem::AfterPhysicsStep(float seconds) {
  if (!playing_ || paused_ || particles_.empty()) return;
  const float step = seconds * AtLeast(main.simulationSpeed, 0.0f);
  if (!(step > 0.0f)) return;
  const Vector3 gravity = Gravity();
  hitColliders_.clear();
  for (Particle& particle : particles_) {
    const Vector3 from = particle.position;
    FlyParticle(particle, gravity, step);
    if (collision.enabled) TestPath(particle, from);
  }
  if (hitColliders_.empty()) return;
  // The dead are removed and a stop is settled before any handler runs, so handlers see the final
  // count and may play, stop or clear the system.
  std::erase_if(particles_, IsDead);
  StopIfSpent();
  ReportHits();
}

void ParticleSystem::TestPath(Particle& particle, const Vector3& from) {
  const Vector3 path = particle.position - from;
  const float length = Vec3::Magnitude(path);
  // A particle that did not move has no direction to cast along, and dividing by its length would
  // give NaN.
  if (!(length > 0.0f) || !std::isfinite(length)) return;
  RaycastHit hit;
  // The ray follows the straight line between both ends of the move, not the curve flown under
  // gravity.
  const Ray ray{from, path / length};
  if (!Owner().GetWorld().Physics().Raycast(ray, length, hit, collision.collidesWith, QueryTriggers::Ignore)) return;
  particle.position = hit.point;
  particle.age = particle.lifetime;
  const ObjectId collider = hit.collider->Id();
  // Many particles may hit one collider in a step; it is noted once, in order of first hit.
  if (std::find(hitColliders_.begin(), hitColliders_.end(), collider) == hitColliders_.end()) {
    hitColliders_.push_back(collider);
  }
}

// By id: a handler may destroy a collider that a later report names.
void ParticleSystem::ReportHits() {
  World& world = Owner().GetWorld();
  // A handler may destroy this system, which ends the reports.
  for (std::size_t i = 0, count = hitColliders_.size(); i < count && IsLive(); ++i) {
    if (auto* collider = static_cast<Collider*>(world.Resolve(hitColliders_[i])); collider && collider->IsLive()) {
      ReportCollision(collider->Owner());
    }
  }
}

void ParticleSystem::EndCycle() {
  if (main.looping) {
    // The emission carry is kept, so a fraction owed at the end of one cycle counts in the next.
    time_ = 0.0f;
  } else {
    emitting_ = false;
  }
}

void ParticleSystem::StopIfSpent() {
  // Clear does not come through here, so a cleared system that no longer emits stops at its next
  // Advance.
  if (playing_ && !emitting_ && particles_.empty()) FinishStop();
}

void ParticleSystem::FinishStop() {
  playing_ = false;
  paused_ = false;
  time_ = 0.0f;
  stopReportDue_ = true;
}

void ParticleSystem::ReportStop() {
  // Reset before the handlers run: if one plays and stops the system again, that new stop keeps
  // its own report for a later update.
  stopReportDue_ = false;
  World& world = Owner().GetWorld();
  const std::vector<Component*>& components = Owner().Components();
  for (std::size_t i = 0, count = components.size(); i < count && IsLive(); ++i) {
    if (!components[i]->IsLive()) continue;
    if (auto* handler = dynamic_cast<ParticleSystemStopHandler*>(components[i])) {
      WorldInternals::Guard(world, [&] { handler->OnParticleSystemStopped(*this); });
    }
  }
  WorldInternals::Guard(world, [this] { stopped_.Raise(*this); });
}

void ParticleSystem::ReportCollision(SceneObject& other) {
  World& world = Owner().GetWorld();
  SceneObject& self = Owner();
  if (!TakesPart(self) || !TakesPart(other)) return;
  NotifyCollision(world, other, self);
  // NotifyCollision checks both objects again, since handlers on the other object may have changed
  // them.
  NotifyCollision(world, self, other);
}

void ParticleSystem::Awake() {
  if (main.playOnAwake) PlaySelf();
}

void ParticleSystem::OnEnable() { Owner().GetWorld().Physics().AddStepListener(*this); }
void ParticleSystem::OnDisable() { Owner().GetWorld().Physics().RemoveStepListener(*this); }

void ParticleMainModule::DeclareFields(FieldDeclaration<ParticleMainModule>& fields) {
  // The lower bound equals kMinDuration. Code can also set the public fields directly, so the
  // simulation clamps them again on use.
  fields.Add("duration", &ParticleMainModule::duration).Range(0.05, 1e6);
  fields.Add("looping", &ParticleMainModule::looping);
  fields.Add("startDelay", &ParticleMainModule::startDelay).Range(0.0, 1e6);
  fields.Add("simulationSpeed", &ParticleMainModule::simulationSpeed).Range(0.0, 100.0);
  fields.Add("startLifetime", &ParticleMainModule::startLifetime).Range(0.0, 1e6);
  fields.Add("startSpeed", &ParticleMainModule::startSpeed);
  fields.Add("gravityModifier", &ParticleMainModule::gravityModifier);
  fields.Add("maxParticles", &ParticleMainModule::maxParticles).Range(0, 1000000);
  fields.Add("playOnAwake", &ParticleMainModule::playOnAwake);
}

void ParticleBurst::DeclareFields(FieldDeclaration<ParticleBurst>& fields) {
  fields.Add("time", &ParticleBurst::time).Range(0.0, 1e6);
  fields.Add("count", &ParticleBurst::count).Range(0, 1000000);
}

void ParticleEmissionModule::DeclareFields(FieldDeclaration<ParticleEmissionModule>& fields) {
  fields.Add("rateOverTime", &ParticleEmissionModule::rateOverTime).Range(0.0, 1e6);
  fields.Add("bursts", &ParticleEmissionModule::bursts);
}

void ParticleCollisionModule::DeclareFields(FieldDeclaration<ParticleCollisionModule>& fields) {
  fields.Add("enabled", &ParticleCollisionModule::enabled);
  fields.Add("collidesWith", &ParticleCollisionModule::collidesWith);
}

void ParticleSystem::DeclareFields(FieldDeclaration<ParticleSystem>& fields) {
  // Only settings are declared; particles and play state are left out.
  fields.Add("main", &ParticleSystem::main);
  fields.Add("emission", &ParticleSystem::emission);
  fields.Add("collision", &ParticleSystem::collision);
}

}  // namespace engine
