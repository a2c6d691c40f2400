/*
 * Steps a World by hand and checks when a particle system emits, freezes, stops and reports its
 * stop. NewSystem builds systems that stay idle until a test plays them; world.Run then moves time
 * on by whole frames. Reports come back on two paths, through handler components on the same
 * object and through subscribers to Stopped(), and they arrive during a later Run, not inside
 * Stop. The listeners write into the fixture's one log, which tests compare whole, so order and
 * number of entries both count.
 */
#include "engine/core/Debug.h"
#include "engine/presentation/ParticleSystem.h"
#include "engine/time/Time.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Ten frames make one second. 0.1 has no exact float value, so summed frames may land just beside
// a boundary, which is why counts at a steady rate are compared to within one particle.
constexpr float kFrame = 0.1f;

// Writes what reaches it into a shared log.
class ParticleListener : public Component, public ParticleSystemStopHandler {
 public:
  // Keeps the bare pointer, so the log must still exist whenever a handler runs.
  ParticleListener(std::vector<std::string>* log, std::string label) : log(log), label(std::move(label)) {}
  void OnParticleSystemStopped(ParticleSystem& system) override { log->push_back(label + " stopped " + system.Name()); }
  // Writes its entry before it throws, so the log shows that even a failing listener was reached.
  void OnParticleCollision(SceneObject& other) override {
    log->push_back(label + " hit by " + other.Name());
    if (throwOnCollision) throw std::runtime_error("listener failed");
  }
  bool throwOnCollision = false;

 private:
  std::vector<std::string>* log;
  std::string label;
};

// Each test gets its own world and an empty log, so frames and entries are counted from zero.
class ParticleTest : public ::testing::Test {
 protected:
  // A system that does not start by itself, emitting `rate` particles a second living `lifetime` seconds.
  ParticleSystem& NewSystem(const char* name, float rate, float lifetime, Transform* parent = nullptr) {
    // The batch holds activation back until the settings are in place. Without it the system would
    // start inside AddComponent, before playOnAwake is turned off.
    world.BeginActivationBatch();
    auto& system = world.CreateObject(name, parent).AddComponent<ParticleSystem>();
    system.main.playOnAwake = false;
    system.main.startLifetime = lifetime;
    system.emission.rateOverTime = rate;
    world.EndActivationBatch();
    return system;
  }

  World world;
  std::vector<std::string> log;
};

// Four frames reach 0.4 s, short of the 0.5 s delay: the system already counts as playing and
// emitting, yet has no particles. Fifteen frames reach 1.5 s, which leaves 1 s of emission at 10 a
// second.
TEST_F(ParticleTest, PlayWaitsForTheStartDelayThenEmitsAtItsRate) {
  ParticleSystem& system = NewSystem("Smoke", 10.0f, 5.0f);
  system.main.startDelay = 0.5f;
  system.Play();
  world.Run(4, kFrame);
  EXPECT_TRUE(system.IsPlaying());
  EXPECT_TRUE(system.IsEmitting());
  EXPECT_EQ(system.ParticleCount(), 0);

  world.Run(11, kFrame);  // one second of emission
  EXPECT_NEAR(system.ParticleCount(), 10, 1);
  for (const Particle& particle : system.Particles()) {
    EXPECT_GE(particle.age, 0.0f);
    EXPECT_LE(particle.age, 1.0f + 1e-4f);
  }
}

// After 3 s the steady system has 10 births a second against a life of 1 s, so about 10 are alive.
// The capped one would have 300, as none dies before 5 s, so its count sits exactly on 25 and
// needs no tolerance.
TEST_F(ParticleTest, EmissionOverTimeSettlesAtRateTimesLifetimeAndHoldsAtTheCap) {
  ParticleSystem& steady = NewSystem("Steady", 10.0f, 1.0f);
  ParticleSystem& capped = NewSystem("Capped", 100.0f, 5.0f);
  capped.main.maxParticles = 25;
  steady.Play();
  capped.Play();
  world.Run(30, kFrame);
  EXPECT_NEAR(steady.ParticleCount(), 10, 1);
  EXPECT_EQ(capped.ParticleCount(), 25);
}

// Ten frames are 1 s of world time but 2 s of simulation at double speed, so 20 particles; the
// long lifetime keeps deaths out of the count.
TEST_F(ParticleTest, SimulationSpeedScalesAndTimeScaleZeroFreezes) {
  ParticleSystem& fast = NewSystem("Fast", 10.0f, 100.0f);
  fast.main.simulationSpeed = 2.0f;
  fast.Play();
  world.Run(10, kFrame);
  EXPECT_NEAR(fast.ParticleCount(), 20, 1);

  Time::SetTimeScale(0.0f);
  const int count = fast.ParticleCount();
  const float age = fast.Particles()[0].age;
  // Frames still run at time scale zero but add no time, so the age must match exactly. Unlike a
  // paused system, a frozen one still says it is playing.
  world.Run(50, kFrame);
  EXPECT_EQ(fast.ParticleCount(), count);
  EXPECT_EQ(fast.Particles()[0].age, age);
  EXPECT_TRUE(fast.IsPlaying());
}

// The rate is zero, so bursts are the only source. The frame ending at 0.1 s shows the burst of
// time 0, at 0.6 s its particles have outlived their 0.5 s, and at 1.1 s the second cycle has
// begun.
TEST_F(ParticleTest, BurstsFireOncePerCycle) {
  ParticleSystem& system = NewSystem("Sparks", 0.0f, 0.5f);
  system.main.duration = 1.0f;
  system.emission.bursts = {{0.0f, 5}};
  system.Play();
  world.Run(1, kFrame);
  EXPECT_EQ(system.ParticleCount(), 5);
  world.Run(5, kFrame);
  EXPECT_EQ(system.ParticleCount(), 0);
  world.Run(5, kFrame);
  EXPECT_EQ(system.ParticleCount(), 5) << "the second cycle bursts again";
}

TEST_F(ParticleTest, ANonLoopingSystemStopsOnceItsLastParticleDiesAndReportsOnce) {
  ParticleSystem& system = NewSystem("Puff", 10.0f, 0.5f);
  system.main.duration = 1.0f;
  system.main.looping = false;
  system.Owner().AddComponent<ParticleListener>(&log, "own");
  int raised = 0;
  system.Stopped().Subscribe([&](ParticleSystem& stopped) {
    EXPECT_EQ(&stopped, &system);
    ++raised;
  });
  system.Play();

  // At 1.1 s emission has ended with the 1 s duration, but particles born late in it live on to
  // about 1.5 s. At 1.7 s all are gone; the last five frames would show a repeated report.
  world.Run(11, kFrame);
  EXPECT_FALSE(system.IsEmitting());
  EXPECT_TRUE(system.IsPlaying()) << "its particles still live";
  EXPECT_GT(system.ParticleCount(), 0);
  world.Run(6, kFrame);
  EXPECT_TRUE(system.IsStopped());
  EXPECT_EQ(system.ParticleCount(), 0);
  world.Run(5, kFrame);
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(log, std::vector<std::string>{"own stopped Puff"});
}

class ParticleHierarchyTest : public ParticleTest {
 protected:
  void SetUp() override {
    root = &NewSystem("Root", 10.0f, 5.0f);
    child = &NewSystem("Child", 10.0f, 5.0f, &root->GetTransform());
    SceneObject& holder = world.CreateObject("Holder", &child->GetTransform());
    grandchild = &NewSystem("Grandchild", 10.0f, 5.0f, &holder.GetTransform());
    root->Play();
    world.Run(5, kFrame);
  }

  std::vector<ParticleSystem*> All() const { return {root, child, grandchild}; }

  // Not owned: the objects belong to the world of the base fixture.
  ParticleSystem* root = nullptr;
  ParticleSystem* child = nullptr;
  ParticleSystem* grandchild = nullptr;
};

TEST_F(ParticleHierarchyTest, PlayWithChildrenReachesEveryDescendantSystem) {
  for (ParticleSystem* system : All()) EXPECT_TRUE(system->IsEmitting()) << system->Name();
  EXPECT_NEAR(grandchild->ParticleCount(), 5, 1);
}

TEST_F(ParticleHierarchyTest, StopWithoutChildrenStopsOnlyTheRootAndKeepsItsParticles) {
  root->Stop(false);
  EXPECT_FALSE(root->IsEmitting());
  EXPECT_TRUE(root->IsPlaying());
  EXPECT_NEAR(root->ParticleCount(), 5, 1);
  EXPECT_TRUE(child->IsEmitting());
  EXPECT_TRUE(grandchild->IsEmitting());
  // Six seconds outlast the 5 s lifetime, so the root's last particles die, while the looping
  // child goes on emitting.
  world.Run(60, kFrame);
  EXPECT_TRUE(root->IsStopped()) << "stopped once its particles died";
  EXPECT_TRUE(child->IsEmitting());
}

TEST_F(ParticleHierarchyTest, StopAndClearWithChildrenEndsEverythingAtOnce) {
  grandchild->Owner().AddComponent<ParticleListener>(&log, "grandchild");
  root->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  for (ParticleSystem* system : All()) {
    EXPECT_TRUE(system->IsStopped()) << system->Name();
    EXPECT_EQ(system->ParticleCount(), 0);
  }
  // The state changes inside Stop, but the listener hears of it only in the next frame.
  world.Run(1, kFrame);
  EXPECT_EQ(log, std::vector<std::string>{"grandchild stopped Grandchild"});
}

TEST_F(ParticleHierarchyTest, ClearRemovesParticlesButKeepsPlaying) {
  root->Clear(true);
  for (ParticleSystem* system : All()) {
    EXPECT_EQ(system->ParticleCount(), 0);
    EXPECT_TRUE(system->IsEmitting());
  }
  world.Run(2, kFrame);
  EXPECT_NEAR(root->ParticleCount(), 2, 1);
}

TEST_F(ParticleHierarchyTest, PauseFreezesAndPlayResumesWhereItWas) {
  root->Pause(true);
  const int count = child->ParticleCount();
  const float time = child->Time();
  world.Run(20, kFrame);
  for (ParticleSystem* system : All()) {
    EXPECT_TRUE(system->IsPaused());
    EXPECT_FALSE(system->IsPlaying());
  }
  EXPECT_EQ(child->ParticleCount(), count);
  EXPECT_EQ(child->Time(), time);

  // The clock stood at about 0.5 s when paused, so one frame after resuming it reads about 0.6 s;
  // a restart would read 0.1 s.
  root->Play();
  world.Run(1, kFrame);
  EXPECT_FALSE(child->IsPaused());
  EXPECT_NEAR(child->Time(), time + kFrame, 1e-4f) << "resumed, not restarted";
}

TEST_F(ParticleTest, SimulateFastForwardsWithAgesAndLeavesTheSystemPaused) {
  ParticleSystem& system = NewSystem("Dust", 10.0f, 1.0f);
  // Ten seconds at 10 a second make 100 births, of which those of the last second are alive. No
  // Play is needed first.
  system.Simulate(10.0f);
  EXPECT_TRUE(system.IsPaused());
  EXPECT_NEAR(system.ParticleCount(), 10, 1) << "only the last second's particles are alive";
  for (const Particle& particle : system.Particles()) EXPECT_LT(particle.age, 1.0f);

  // Zero seconds with both flags set puts the system back to time zero without particles, still
  // paused, so the following Play counts from an empty start.
  system.Simulate(0.0f, true, true);
  EXPECT_EQ(system.ParticleCount(), 0);
  EXPECT_EQ(system.Time(), 0.0f);
  EXPECT_TRUE(system.IsPaused());
  system.Play();
  world.Run(5, kFrame);
  EXPECT_NEAR(system.ParticleCount(), 5, 1);

  system.Simulate(1e6f);  // a long fast-forward stays cheap and bounded
  EXPECT_NEAR(system.ParticleCount(), 10, 1);
}

TEST_F(ParticleTest, PlayOnAwakeStartsAndStopReportSurvivesAHandlerDestroyingTheObject) {
  // Made without a batch, so the default playOnAwake takes effect as soon as the component is
  // added.
  auto& system = world.CreateObject("Flash").AddComponent<ParticleSystem>();
  EXPECT_TRUE(system.IsEmitting());
  system.Owner().AddComponent<ParticleListener>(&log, "first");
  system.Owner().AddComponent<ParticleListener>(&log, "second");
  // Destroys the object in the middle of the report; both listeners on it must still have their
  // entry, and the second Run must get through with the object gone.
  system.Stopped().Subscribe([&](ParticleSystem& stopped) { world.DestroyImmediate(stopped.Owner()); });
  system.Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  world.Run(1, kFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"first stopped Flash", "second stopped Flash"}));
  world.Run(1, kFrame);
}

TEST_F(ParticleTest, AStopIsReportedAfterTheStopOnceAndNotForAStoppedOrReplayedSystem) {
  ParticleSystem& system = NewSystem("Glow", 10.0f, 0.5f);
  system.Owner().AddComponent<ParticleListener>(&log, "own");
  // Starts false, so it ends true only if the subscriber was called and found the system already
  // stopped.
  bool stoppedWhenReported = false;
  system.Stopped().Subscribe([&](ParticleSystem& stopped) { stoppedWhenReported = stopped.IsStopped(); });
  const std::vector<std::string> once{"own stopped Glow"};

  system.Play();
  world.Run(2, kFrame);
  system.Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  system.Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_TRUE(system.IsStopped());
  EXPECT_TRUE(log.empty()) << "not from inside the call that stopped it";
  world.Run(3, kFrame);
  EXPECT_EQ(log, once) << "stopping a stopped system reports nothing";
  EXPECT_TRUE(stoppedWhenReported);

  log.clear();
  system.Play();
  world.Run(2, kFrame);
  // A plain Stop lets the particles live out their 0.5 s, so the report is due within the 1 s that
  // follows.
  system.Stop();
  system.Stop();
  world.Run(10, kFrame);
  EXPECT_EQ(log, once) << "two stops while the last particles live out: one report when they are gone";

  log.clear();
  system.Play();
  world.Run(2, kFrame);
  system.Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  system.Play();
  world.Run(3, kFrame);
  EXPECT_TRUE(log.empty()) << "playing again before the report drops it";
}

// ReportCollision tells the handlers at once, so no frame is run. The target's listeners come
// first, in the order they were added, then the shell's own. The throw of the first neither skips
// the others nor reaches the caller, and its text ends up in the debug log. For the inactive
// object neither side is told.
TEST_F(ParticleTest, CollisionReachesBothSidesAndAFailingHandlerIsContained) {
  ParticleSystem& shell = NewSystem("Shell", 0.0f, 1.0f);
  shell.Owner().AddComponent<ParticleListener>(&log, "shell");
  SceneObject& target = world.CreateObject("Target");
  target.AddComponent<ParticleListener>(&log, "target first").throwOnCollision = true;
  target.AddComponent<ParticleListener>(&log, "target second");
  SceneObject& hidden = world.CreateObject("Hidden");
  hidden.AddComponent<ParticleListener>(&log, "hidden");
  hidden.SetActive(false);

  shell.ReportCollision(target);
  shell.ReportCollision(hidden);
  EXPECT_EQ(
      log, (std::vector<std::string>{"target first hit by Shell", "target second hit by Shell", "shell hit by Target"}))
      << "an inactive object is not hit";
  EXPECT_TRUE(Debug::Contains("listener failed"));
}

}  // namespace
