#include "demo/LevelActors.h"

#include "demo/KillCounter.h"
#include "demo/Runner.h"
#include "demo/SceneBuilder.h"
#include "ec/AnimationComponent.h"
#include "ec/AudioComponent.h"
#include "ec/Entity.h"
#include "ec/LifeComponent.h"
#include "ec/VFXComponent.h"
#include "engine/Animator.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/ParticleSystem.h"
#include "engine/RigidBody.h"
#include "flow/GameManager.h"
#include "flow/PlayerController.h"
#include "game/ArtilleryHitComponent.h"

#include <memory>

namespace demo {

namespace {

using namespace GameFramework::EC;

std::shared_ptr<engine::AudioClip> Clip(const char* name, float seconds) {
  return std::make_shared<engine::AudioClip>(engine::AudioClip{name, seconds});
}

// A one-off burst of particles that plays out in `seconds`; hidden until played by name.
void Effect(ObjectBuilder& owner, VFXComponent& effects, const char* name, int particles, float seconds) {
  ObjectBuilder effect = owner.Child(name);
  effect.Add<engine::ParticleSystem>([&](engine::ParticleSystem& system) {
    system.main.playOnAwake = false;
    system.main.looping = false;
    system.main.duration = seconds;
    system.main.startLifetime = seconds;
    system.emission.rateOverTime = 0.0f;
    system.emission.bursts = {{0.0f, particles}};
  });
  effects.vFXDataOfThisEntity.push_back({&effect.Object(), ""});
}

}  // namespace

PlayerParts BuildPlayer(SceneBuilder& scene, float trackEnd) {
  ObjectBuilder player = scene.Object("Player").Tag("Player").At({0.0f, 0.0f, 0.0f});
  player.Box({1.0f, 2.0f, 1.0f});
  player.Add<engine::RigidBody>([](engine::RigidBody& body) {
    body.isKinematic = true;
    body.useGravity = false;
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
  player.Add<Runner>([trackEnd](Runner& runner) { runner.trackEnd = trackEnd; });
  parts.life->OnDeathEvent.AddListener([] { GameFramework::GameManager::EndGame(false); });
  return parts;
}

SoldierParts BuildSoldier(SceneBuilder& scene, KillCounter& kills, const SoldierDef& def) {
  ObjectBuilder soldier = scene.Object(def.name).Tag("Enemy").At(def.position).Turned({0.0f, 180.0f, 0.0f});
  soldier.Add<engine::Animator>();
  soldier.Add<ArtilleryHitComponent>();
  soldier.Add<Entity>();
  SoldierParts parts;
  parts.life = &soldier.AddWith<LifeComponent>(def.health);
  parts.life->destroyOnDeath = def.destroyOnDeath;
  soldier.Add<AnimationComponent>();
  parts.effects = &soldier.Add<VFXComponent>();
  Effect(soldier, *parts.effects, "MuzzleFlash", 4, 0.2f);
  Effect(soldier, *parts.effects, "Explosion", 24, 0.6f);
  Wire(parts.life->OnDeathEvent, kills, [name = def.name](KillCounter& counter) { counter.CountKill(name); });
  Wire(parts.life->OnDeathEvent, *parts.effects, [](VFXComponent& effects) { effects.PlayVFX("Explosion"); });
  return parts;
}

}  // namespace demo
