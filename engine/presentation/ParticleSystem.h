#pragma once
// A particle system simulated as plain data: particles with their ages,
// emitted over time and in bursts, on game time scaled by the system's
// simulation speed. Nothing is drawn; play, pause and stop are observable
// through the state queries, the particle count and the stop report.
//
// Particles fly: each is a point in world space, launched from the system's
// position along its forward at the start speed and pulled by its share of
// the physics world's gravity. They move once per physics step, after the
// step's contact calls; with collision on, each move is tested against the
// solid colliders of the chosen layers, a particle that hits one dies there,
// and the system reports each collider hit in that step once
// (ReportCollision with the collider's object), after all its particles moved.
// Ages and emission follow the frame time, as before.
//
// States: stopped, playing (emitting, or no longer emitting while its last
// particles live out) and paused. A playing system that emits no more and
// holds no particle stops and reports it (Stopped(), and
// OnParticleSystemStopped on the components of its object that implement
// ParticleSystemStopHandler). The report comes after the stop, never from
// inside the call that stopped it: in the system's next frame update (the
// same update when it runs out by itself). Each stop is reported once;
// stopping a stopped system reports nothing, and a system played again
// before its report drops it, since it is no longer stopped.

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsStepListener.h"
#include "engine/scene/Component.h"
#include "engine/serialization/FieldDeclarationFwd.h"

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

class ParticleSystem;
class SceneObject;

// Implemented by a component that wants to hear when a particle system on its
// own object has fully stopped (all particles dead).
class ParticleSystemStopHandler {
 public:
  virtual ~ParticleSystemStopHandler() = default;
  virtual void OnParticleSystemStopped(ParticleSystem& system) = 0;
};

enum class ParticleSystemStopBehavior : std::uint8_t {
  StopEmitting,          // the live particles go on until they die
  StopEmittingAndClear,  // every particle goes at once
};

struct ParticleMainModule {
  static void DeclareFields(FieldDeclaration<ParticleMainModule>& fields);
  float duration = 5.0f;         // seconds of one emission cycle (at least 0.05)
  bool looping = true;           // start a new cycle when one ends
  float startDelay = 0.0f;       // seconds between a start from stopped and the first emission
  float simulationSpeed = 1.0f;  // factor on game time
  float startLifetime = 5.0f;    // seconds each new particle lives
  float startSpeed = 5.0f;       // units per second along the system's forward at emission
  float gravityModifier = 0.0f;  // share of the physics world's gravity that pulls the particles
  int maxParticles = 1000;       // emission stops while this many live
  bool playOnAwake = true;       // this system alone starts when the component is created
};

struct ParticleBurst {
  static void DeclareFields(FieldDeclaration<ParticleBurst>& fields);
  float time = 0.0f;  // seconds into the cycle
  int count = 0;
};

struct ParticleEmissionModule {
  static void DeclareFields(FieldDeclaration<ParticleEmissionModule>& fields);
  float rateOverTime = 10.0f;         // particles per second
  std::vector<ParticleBurst> bursts;  // once per cycle each
};

struct ParticleCollisionModule {
  static void DeclareFields(FieldDeclaration<ParticleCollisionModule>& fields);
  bool enabled = false;
  int collidesWith = kAllLayers;  // layer mask; triggers are never hit
};

struct Particle {
  Vector3 position{0.0f};  // world space
  Vector3 velocity{0.0f};  // units per second
  float age = 0.0f;        // seconds
  float lifetime = 0.0f;
};

class ParticleSystem final : public Component, public PhysicsStepListener {
 public:
  static void DeclareFields(FieldDeclaration<ParticleSystem>& fields);
  ParticleMainModule main;
  ParticleEmissionModule emission;
  ParticleCollisionModule collision;

  ParticleSystem() = default;
  // A copy takes the settings, not the particles, the state or the subscribers.
  ParticleSystem(const ParticleSystem& other);

  // "With children" takes, after this system, the systems of every descendant
  // object in hierarchy order (depth first, child order), active or not.

  // Starts a stopped system (after its start delay), resumes a paused one, and
  // starts a new cycle on one that no longer emits; an emitting one goes on.
  void Play(bool withChildren = true);
  void Pause(bool withChildren = true);
  void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
  // Removes the live particles; the play state stays.
  void Clear(bool withChildren = true);
  // Advances `seconds` of the system's own time at once (with `restart`, from
  // a cleared system at time 0), then leaves it paused; Play continues it.
  void Simulate(float seconds, bool withChildren = true, bool restart = true);

  bool IsPlaying() const { return playing_ && !paused_; }
  bool IsEmitting() const { return IsPlaying() && emitting_; }
  bool IsPaused() const { return paused_; }
  bool IsStopped() const { return !playing_; }
  int ParticleCount() const { return static_cast<int>(particles_.size()); }
  std::span<const Particle> Particles() const { return particles_; }
  // Seconds into the current emission cycle.
  float Time() const { return time_; }

  // Raised after the system has fully stopped (see above).
  Event<ParticleSystem&>& Stopped() { return stopped_; }

  // A particle of this system hit `other`: OnParticleCollision runs on the
  // components of `other` (given this system's object), then on those of this
  // system's object (given `other`). Nothing happens when either object is
  // inactive or being destroyed.
  void ReportCollision(SceneObject& other);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  UpdatePhase Phases() const override { return UpdatePhase::Frame; }
  // Moves the particles by one physics step and reports their hits.
  void AfterPhysicsStep(float seconds) override;

 private:
  // Where and how fast new particles start, taken when an emission runs.
  struct Launch {
    Vector3 origin{0.0f};
    Vector3 velocity{0.0f};
    Vector3 gravity{0.0f};
  };
  template <class F>
  void ForEachSystem(bool withChildren, F&& apply);
  void PlaySelf();
  void PauseSelf();
  void StopSelf(ParticleSystemStopBehavior behavior);
  void SimulateSelf(float seconds, bool restart);
  void StartCycle();
  void Advance(float seconds);
  void AgeParticles(float seconds);
  void RunEmission(float seconds);
  void EmitSegment(float segmentLength, float secondsToStepEnd);
  void Spawn(float age);
  Vector3 Gravity() const;
  void Fly(float seconds);
  // A particle that hits a collider on its way from `from` dies, and the collider is noted.
  void TestPath(Particle& particle, const Vector3& from);
  void ReportHits();
  void EndCycle();
  void StopIfSpent();
  void FinishStop();
  void ReportStop();

  std::vector<Particle> particles_;
  std::vector<ObjectId> hitColliders_;  // this physics step's, each once
  Launch launch_;
  Event<ParticleSystem&> stopped_;
  float time_ = 0.0f;
  float delayLeft_ = 0.0f;
  float emissionCarry_ = 0.0f;  // fraction of a particle owed by the rate
  bool playing_ = false;
  bool paused_ = false;
  bool emitting_ = false;
  bool stopReportDue_ = false;
};

}  // namespace engine
