// Flying particles: their flight on the physics step and their hits on colliders.

#include "engine/core/Debug.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/presentation/ParticleSystem.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

using namespace engine;

namespace {

// One physics step per frame.
constexpr float kStep = 0.02f;

// Writes a line for each callback, naming the side that was told, the other side and the step.
// With one physics step per frame the frame count serves as step number, and the fixed numbers
// expected below need it to start over for each test.
class HitLog : public Component {
 public:
  HitLog(std::vector<std::string>* log, std::string label) : log(log), label(std::move(label)) {}
  void OnParticleCollision(SceneObject& other) override {
    log->push_back(label + " hit by " + other.Name() + " in step " + std::to_string(Time::FrameCount()));
  }

 private:
  std::vector<std::string>* log;
  std::string label;
};

class ParticleFlightTest : public ::testing::Test {
 protected:
  // Gravity of 10 keeps the expected drops round: half a second of full gravity gives 0.5 * 10 *
  // 0.25 = 1.25.
  void SetUp() override { Physics::SetGravity({0.0f, -10.0f, 0.0f}); }

  // A system at the origin shooting along z at `speed`: `burst` particles at once, or `rate` a second.
  ParticleSystem& AddSystem(const char* name, float speed, int burst, float rate = 0.0f) {
    world.BeginActivationBatch();
    auto& system = world.CreateObject(name).AddComponent<ParticleSystem>();
    // Set within the batch, before the system wakes, so that it emits nothing until the test has
    // finished its settings and calls Play.
    system.main.playOnAwake = false;
    system.main.looping = false;
    system.main.duration = 1.0f;
    // Two seconds are 100 steps, more than any test here runs, so a particle that disappears has
    // been killed by a hit and not by age.
    system.main.startLifetime = 2.0f;
    system.main.startSpeed = speed;
    system.emission.rateOverTime = rate;
    if (burst > 0) system.emission.bursts = {{0.0f, burst}};
    system.collision.enabled = true;
    world.EndActivationBatch();
    return system;
  }

  // A 2 x 2 x 1 box across the z axis at `z`.
  SceneObject& AddWall(const char* name, float z, int layer = 0, bool trigger = false) {
    // The box is 1 thick, so a wall at z = 3 has its faces at 2.5 and 3.5.
    world.BeginActivationBatch();
    SceneObject& wall = world.CreateObject(name);
    wall.GetTransform().SetPosition({0.0f, 0.0f, z});
    wall.SetLayer(layer);
    auto& box = wall.AddComponent<BoxCollider>();
    box.size = {2.0f, 2.0f, 1.0f};
    box.isTrigger = trigger;
    wall.AddComponent<HitLog>(&log, name);
    world.EndActivationBatch();
    return wall;
  }

  void Steps(int count) { world.Run(count, kStep); }

  World world;
  std::vector<std::string> log;
};

TEST_F(ParticleFlightTest, ParticlesFlyFromTheSystemAlongItsForwardUnderTheirShareOfGravity) {
  ParticleSystem& system = AddSystem("Shell", 10.0f, 1);
  system.collision.enabled = false;
  system.main.gravityModifier = 0.5f;
  system.GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
  system.GetTransform().SetRotation(Quat::Euler(0.0f, 90.0f, 0.0f));  // forward is +x
  system.Play();
  Steps(30);
  ASSERT_EQ(system.ParticleCount(), 1);
  const Particle& particle = system.Particles()[0];
  // Expected values come from the particle's own age, so they hold wherever within a step it was
  // emitted. The path must be the exact parabola: adding up velocity in steps of 0.02 s would be
  // off by about 0.03 after 0.6 s, far over the tolerance.
  const float t = particle.age;
  EXPECT_NEAR(particle.position.x, 1.0f + 10.0f * t, 1e-3f);
  EXPECT_NEAR(particle.position.y, 2.0f - 0.5f * 5.0f * t * t, 1e-3f);
  EXPECT_NEAR(particle.position.z, 3.0f, 1e-3f);
  EXPECT_NEAR(particle.velocity.y, -5.0f * t, 1e-3f);

  const Vector3 held = particle.position;
  system.Pause();
  Steps(10);
  EXPECT_EQ(system.Particles()[0].position, held) << "a paused system's particles stand still";
  // Play ends the pause first, so that in the next check only the time scale can be holding the
  // particle.
  system.Play();
  Time::SetTimeScale(0.0f);
  Steps(10);
  EXPECT_EQ(system.Particles()[0].position, held) << "and so do they with time frozen";
}

TEST_F(ParticleFlightTest, SimulateMovesTheParticlesAsFarAsItAgesThem) {
  ParticleSystem& system = AddSystem("Shell", 4.0f, 1);
  system.main.gravityModifier = 1.0f;
  // Simulate alone moves the particle here, with no world step: 4 * 0.5 = 2 forward.
  system.Simulate(0.5f);
  ASSERT_EQ(system.ParticleCount(), 1);
  EXPECT_NEAR(system.Particles()[0].position.z, 2.0f, 1e-4f);
  EXPECT_NEAR(system.Particles()[0].position.y, -1.25f, 1e-4f);
}

TEST_F(ParticleFlightTest, AHitKillsTheParticlesAndIsReportedOncePerColliderAndStepToBothSides) {
  ParticleSystem& shell = AddSystem("Shell", 50.0f, 5);
  shell.Owner().AddComponent<HitLog>(&log, "shell");
  AddWall("Wall", 3.0f);
  shell.Play();
  Steps(10);
  // At 50 units a second a particle covers 1 unit a step and crosses the wall's face at 2.5 in the
  // third. Comparing the whole log also fixes the order: the collider's side is told before the
  // system's. The lower-case label tells the system's own log lines from its object name.
  EXPECT_EQ(log, (std::vector<std::string>{"Wall hit by Shell in step 3", "shell hit by Wall in step 3"}))
      << "five particles, one report";
  EXPECT_EQ(shell.ParticleCount(), 0) << "all died in the hit";
}

TEST_F(ParticleFlightTest, ParticlesOfLaterStepsReportAgainAndEachColliderOnItsOwn) {
  // A rate of 100 a second gives about 2 particles a step, so from step 3 on fresh ones keep
  // reaching the near wall.
  ParticleSystem& hose = AddSystem("Hose", 50.0f, 0, 100.0f);
  hose.main.looping = true;
  AddWall("Near", 3.0f);
  AddWall("Far", 5.0f);
  hose.Play();
  Steps(8);
  const auto count = [this](const std::string& prefix) {
    // rfind with position 0 can match only at the start of the line, which makes it a prefix test.
    return std::count_if(log.begin(), log.end(), [&](const std::string& line) { return line.rfind(prefix, 0) == 0; });
  };
  EXPECT_GE(count("Near hit by Hose"), 3) << "a report in every step with new hits";
  EXPECT_EQ(count("Far hit by Hose"), 0) << "the near wall takes them all";
  // Only the walls log here and each line holds its step number, so a second report for the same
  // wall and step would show up as two equal neighbours.
  for (std::size_t i = 1; i < log.size(); ++i) EXPECT_NE(log[i], log[i - 1]) << "one report per collider and step";
}

struct PassCase {
  const char* name;
  int wallLayer;
  bool trigger;
  int mask;
  // Lets GoogleTest print the case by name instead of as raw bytes.
  friend void PrintTo(const PassCase& c, std::ostream* out) { *out << c.name; }
};

class ParticlePassTest : public ParticleFlightTest, public ::testing::WithParamInterface<PassCase> {};

TEST_P(ParticlePassTest, ParticlesPassWhatTheyDoNotCollideWith) {
  const PassCase& c = GetParam();
  ParticleSystem& shell = AddSystem("Shell", 50.0f, 3);
  shell.collision.collidesWith = c.mask;
  AddWall("Wall", 3.0f, c.wallLayer, c.trigger);
  shell.Play();
  Steps(10);
  EXPECT_TRUE(log.empty());
  ASSERT_EQ(shell.ParticleCount(), 3);
  // Ten steps carry the particles about 10 units, so being beyond 5 shows that they went through
  // the wall and did not stop at it.
  EXPECT_GT(shell.Particles()[0].position.z, 5.0f);
}

// Each case leaves collision enabled on the system. The wall is passed because its layer is not in
// the mask, because it is a trigger even though the mask has all layers, or because the mask is
// empty.
INSTANTIATE_TEST_SUITE_P(Walls, ParticlePassTest,
                         ::testing::Values(PassCase{"LayerOutsideTheMask", 8, false, 1 << 0},
                                           PassCase{"Trigger", 0, true, kAllLayers},
                                           PassCase{"CollisionOff", 0, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParticleFlightTest, CopyFromATemplateKeepsTheNameAndTheCollisionSettings) {
  world.BeginActivationBatch();
  SceneObject& source = world.CreateTemplate("FX_ArtilleryShell_01");
  auto& settings = source.AddComponent<ParticleSystem>();
  settings.collision.enabled = true;
  settings.collision.collidesWith = 1 << 3;
  world.EndActivationBatch();
  SceneObject& copy = world.Instantiate(source);
  EXPECT_EQ(copy.Name(), "FX_ArtilleryShell_01");
  EXPECT_TRUE(copy.GetComponent<ParticleSystem>()->collision.enabled);
  EXPECT_EQ(copy.GetComponent<ParticleSystem>()->collision.collidesWith, 1 << 3);
}

// Destroys, when a particle hits its object, that object or the particle system.
class Destroyer : public Component {
 public:
  explicit Destroyer(bool destroysShell) : destroysShell(destroysShell) {}
  void OnParticleCollision(SceneObject& other) override {
    // The object is gone before this call returns, so the particle system has to cope with losing
    // the wall, or its own object, in the middle of reporting.
    Owner().GetWorld().DestroyImmediate(destroysShell ? other : Owner());
  }

 private:
  bool destroysShell;
};

class ParticleHitHandlerTest : public ParticleFlightTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ParticleHitHandlerTest, AHandlerDestroyingEitherSideEndsThatReport) {
  ParticleSystem& shell = AddSystem("Shell", 50.0f, 2, 100.0f);
  shell.main.looping = true;
  shell.Owner().AddComponent<HitLog>(&log, "shell");
  // AddWall has already added the wall's HitLog, so its line is written before the Destroyer acts.
  // With the wall destroyed, the looping system's later particles find nothing to hit, and the log
  // keeps its single line.
  AddWall("Wall", 3.0f).AddComponent<Destroyer>(GetParam());
  shell.Play();
  Steps(10);
  EXPECT_EQ(log, (std::vector<std::string>{"Wall hit by Shell in step 3"})) << "no report on a side that is gone";
  // Looked up by name, since the shell reference is dead in the case that destroys its object.
  EXPECT_EQ(world.Find(GetParam() ? "Shell" : "Wall"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Sides, ParticleHitHandlerTest, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "Shell" : "Wall"); });

}  // namespace
