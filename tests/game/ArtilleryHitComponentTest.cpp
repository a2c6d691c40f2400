/*
 * Reports particle collisions to a target with an ArtilleryHitComponent and checks the hit count,
 * the listeners, the removal of colliders and the starting effect. Some tests call ReportCollision
 * directly, while another lets particles fly into the target through the world's steps. The hit
 * count is static and outlives each test's world, so tests read it first and compare the
 * difference.
 */
#include "game/ArtilleryHitComponent.h"

#include "ec/Entity.h"
#include "ec/VFXComponent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/presentation/ParticleSystem.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

namespace {

using GameFramework::EC::Entity;
using GameFramework::EC::VFXComponent;

class ArtilleryHitComponentTest : public ::testing::Test {
 protected:
  // A target entity with an effect "Smoke" and a solid box and a trigger sphere.
  ArtilleryHitComponent& AddTarget(bool startingParticle) {
    // The batch holds activation back until the fields below are set, so the component doesn't
    // start before it knows its startingParticle and the name to play.
    world.BeginActivationBatch();
    engine::SceneObject& target = world.CreateObject("Target");
    target.AddComponent<engine::BoxCollider>();
    target.AddComponent<engine::SphereCollider>().isTrigger = true;
    target.AddComponent<Entity>();
    engine::SceneObject& smoke = world.CreateObject("Smoke", &target.GetTransform());
    // With playOnAwake off, a playing Smoke can only have been started by something else, which
    // the starting-effect test relies on.
    smoke.AddComponent<engine::ParticleSystem>().main.playOnAwake = false;
    target.AddComponent<VFXComponent>().vFXDataOfThisEntity.push_back({&smoke, ""});
    auto& hits = target.AddComponent<ArtilleryHitComponent>();
    hits.startingParticle = startingParticle;
    hits.startingParticleName = "Smoke";
    world.EndActivationBatch();
    return hits;
  }

  engine::ParticleSystem& AddSystem(const char* name) {
    world.BeginActivationBatch();
    auto& system = world.CreateObject(name).AddComponent<engine::ParticleSystem>();
    system.main.playOnAwake = false;
    world.EndActivationBatch();
    return system;
  }

  static int Kills() { return ArtilleryHitComponent::DestroyedEnemies; }

  engine::World world;
};

TEST_F(ArtilleryHitComponentTest, EveryShellReportCountsAndRunsTheListOtherSystemsDoNot) {
  ArtilleryHitComponent& target = AddTarget(false);
  int listed = 0;
  target.onArtillaryCollision.AddListener([&listed] { ++listed; });
  engine::ParticleSystem& shell = AddSystem("FX_ArtilleryShell_01");
  engine::ParticleSystem& sparks = AddSystem("FX_Sparks");
  // The name begins like the shell's but has a suffix; it must not count, so a prefix match would
  // fail here. The two shell reports give 2, and the other two systems add nothing.
  engine::ParticleSystem& nearName = AddSystem("FX_ArtilleryShell_01 (1)");
  const int before = Kills();
  shell.ReportCollision(target.Owner());
  shell.ReportCollision(target.Owner());
  sparks.ReportCollision(target.Owner());
  nearName.ReportCollision(target.Owner());
  EXPECT_EQ(Kills() - before, 2);
  EXPECT_EQ(listed, 2);
}

TEST_F(ArtilleryHitComponentTest, ShellsCopiedFromTheTemplateCountTheirHitsUntilTheCollidersGo) {
  ArtilleryHitComponent& target = AddTarget(false);
  target.GetTransform().SetPosition({0.0f, 0.0f, 5.0f});
  // The first hit removes the target's solid collider, leaving later shells nothing to strike.
  target.onArtillaryCollision.AddListener<ArtilleryHitComponent>(target, [](ArtilleryHitComponent& hit) { hit.DestroyColliders(); });
  engine::SceneObject& shellTemplate = world.CreateTemplate("FX_ArtilleryShell_01");
  auto& shell = shellTemplate.AddComponent<engine::ParticleSystem>();
  shell.main.looping = false;
  shell.main.startSpeed = 50.0f;
  // No steady emission and no looping, so each copy sends out just the burst of four particles at
  // time 0.
  shell.emission.rateOverTime = 0.0f;
  shell.emission.bursts = {{0.0f, 4}};
  shell.collision.enabled = true;
  const int before = Kills();
  world.Instantiate(shellTemplate);
  // At 50 units a second a particle covers 1 unit per 0.02 s step, so ten steps carry it 10 units,
  // enough to reach the target at z = 5.
  world.Run(10, 0.02f);
  EXPECT_EQ(Kills() - before, 1) << "four particles in one step: one report";
  world.Instantiate(shellTemplate);
  world.Run(10, 0.02f);
  EXPECT_EQ(Kills() - before, 1) << "the solid collider went with the first hit; the trigger is never hit";
}

TEST_F(ArtilleryHitComponentTest, StartingParticlePlaysTheNamedEffectWithItsFirstRun) {
  ArtilleryHitComponent& quiet = AddTarget(false);
  ArtilleryHitComponent& smoking = AddTarget(true);
  // The effect starts with the component's first run, so a step has to pass before it can be seen
  // playing.
  world.Step(0.1f);
  const auto smoke = [](const ArtilleryHitComponent& target) {
    // Smoke is the target's only child, hence index 0.
    return target.GetTransform().GetChild(0)->Owner().GetComponent<engine::ParticleSystem>();
  };
  EXPECT_TRUE(smoke(smoking)->IsPlaying());
  EXPECT_FALSE(smoke(quiet)->IsPlaying());
}

TEST_F(ArtilleryHitComponentTest, DestroyCollidersRemovesTheSolidOnesAndKeepsTriggers) {
  ArtilleryHitComponent& target = AddTarget(false);
  target.DestroyColliders();
  // Looking up the colliders after a step means the test doesn't demand that removal be immediate.
  world.Step(0.1f);
  EXPECT_EQ(target.Owner().GetComponent<engine::BoxCollider>(), nullptr);
  EXPECT_NE(target.Owner().GetComponent<engine::SphereCollider>(), nullptr);
}

}  // namespace
