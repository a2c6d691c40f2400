#include "demo/RoadEffects.h"

#include "builder/SceneBuilder.h"
#include "demo/LevelActors.h"
#include "demo/Looks.h"
#include "demo/Scenery.h"
#include "effectors/ColorChanger.h"
#include "effectors/Effector.h"
#include "effectors/HealthModifier.h"
#include "effectors/InvincibilityAffector.h"
#include "effectors/SizeModifier.h"
#include "effectors/SpeedModifier.h"
#include "effectors/StackPoint.h"
#include "effectors/Stacker.h"
#include "effectors/Stunner.h"
#include "effectors/Transformer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Material.h"

#include <memory>

namespace demo {

using builder::ObjectBuilder;
using builder::SceneBuilder;

namespace {

using namespace GameFramework::Effectors;

constexpr float kGateWidth = 6.0f;  // wider than a full swerve takes the player
constexpr float kGateHeight = 2.6f;
constexpr engine::Vector3 kCoinSize{0.6f, 0.12f, 0.6f};  // a disc

// A zone for the player; the caller adds its properties.
ObjectBuilder Zone(ObjectBuilder object, const engine::Vector3& size) {
  object.Trigger(size).Add<Effector>([](Effector& zone) { zone.targetTag = "Player"; });
  return object;
}

// A gate across the road at `z`: two posts and a beam in `color`.
ObjectBuilder Gate(SceneBuilder& scene, const char* name, float z, const engine::Color& color) {
  ObjectBuilder gate = Zone(scene.Object(name).At({0.0f, 0.0f, z}), {kGateWidth, kGateHeight, 0.6f});
  const float post = kGateWidth * 0.5f;
  gate.With(Solid(engine::MeshShape::Box, color, {0.2f, kGateHeight, 0.2f}, {-post, kGateHeight * 0.5f, 0.0f}));
  gate.With(Solid(engine::MeshShape::Box, color, {0.2f, kGateHeight, 0.2f}, {post, kGateHeight * 0.5f, 0.0f}));
  gate.With(Solid(engine::MeshShape::Box, color, {kGateWidth, 0.25f, 0.2f}, {0.0f, kGateHeight, 0.0f}));
  return gate;
}

template <class Property>
void Lasting(Property& property, float seconds) {
  property.hasEffectCountdown = true;
  property.effectCountdown = seconds;
}

}  // namespace

engine::SceneObject& BuildTankModel(engine::SceneObject& player) {
  ObjectBuilder tank = ObjectBuilder(player).Child("Tank").Inactive();
  tank.With(Solid(engine::MeshShape::Box, looks::kTank, {1.4f, 0.8f, 1.8f}, {0.0f, 0.4f, 0.0f}));
  tank.With(Solid(engine::MeshShape::Box, looks::kTank, {0.8f, 0.5f, 0.8f}, {0.0f, 1.05f, 0.0f}));
  tank.With(Solid(engine::MeshShape::Box, looks::kTank, {0.18f, 0.18f, 0.9f}, {0.0f, 1.1f, 0.8f}));
  return tank.Object();
}

void BuildSpeedGate(SceneBuilder& scene, float z) {
  Gate(scene, "Speed Gate", z, looks::kSpeedGate).Add<SpeedModifier>([](SpeedModifier& speed) {
    speed.isAdder = false;  // the run ramps its own speed, so the boost scales it
    speed.multiplyingFactor = 1.5f;
    Lasting(speed, 1.5f);
  });
}

void BuildShrinkGate(SceneBuilder& scene, float z) {
  Gate(scene, "Shrink Gate", z, looks::kShrinkGate).Add<SizeModifier>([](SizeModifier& size) {
    size.effectorType = EffectorType::NegativeEffect;
    size.isAdder = false;
    size.multiplyingFactor = 1.5f;
    Lasting(size, 2.0f);
  });
}

void BuildDamageGate(SceneBuilder& scene, float z) {
  Gate(scene, "Damage Gate", z, looks::kDamageGate).Add<HealthModifier>([](HealthModifier& health) {
    health.effectorType = EffectorType::NegativeEffect;
    health.modificationAmount = 20.0f;
  });
}

void BuildShield(SceneBuilder& scene, float z) {
  ObjectBuilder shield = BuildBobbingPickup(scene, "Shield", {0.0f, 0.5f, z}, looks::kShield);
  // Small, for it spins: it is taken on the road's middle.
  Zone(shield, {1.5f, 2.0f, 1.5f}).Add<InvincibilityAffector>([](InvincibilityAffector& protection) {
    Lasting(protection, 2.0f);
  });
  shield.Get<Effector>()->destroysSelfUponCollision = true;
}

void BuildPaintGate(SceneBuilder& scene, float z) {
  Gate(scene, "Paint Gate", z, looks::kPaint).Add<ColorChanger>([](ColorChanger& paint) {
    paint.switchingColor = looks::kPaint;
    Lasting(paint, 3.0f);
  });
}

void BuildStunPuddle(SceneBuilder& scene, float z) {
  ObjectBuilder puddle = Zone(scene.Object("Stun Puddle").At({0.0f, 0.0f, z}), {kGateWidth, 1.0f, 1.2f});
  puddle.With(Solid(engine::MeshShape::Cylinder, looks::kStunPuddle, {kGateWidth, 0.04f, 1.2f}, {0.0f, 0.02f, 0.0f}));
  puddle.Add<Stunner>([](Stunner& stun) { Lasting(stun, 0.6f); });
}

void BuildTankGate(SceneBuilder& scene, float z, engine::SceneObject& tank) {
  Gate(scene, "Tank Gate", z, looks::kTank).Add<Transformer>([&tank](Transformer& transformer) {
    // Switched on where it is, on the player; a copy would keep its template's place instead.
    transformer.changeObject = tank;
    transformer.setOtherChildObjectsInactive = true;
    Lasting(transformer, 1.5f);
  });
}

void BuildCoin(SceneBuilder& scene, float z, StackPoint& backpack) {
  // The coin's own renderer, not a look child: the pile measures its members by their renderers,
  // and the coin by its size before it is stacked, so it lies on the road as it will on the pile.
  ObjectBuilder coin =
      Zone(scene.Object("Coin").Tag("Pickup").At({0.0f, 0.6f, z}).Scaled(kCoinSize), {2.0f, 6.0f, 2.0f});
  auto material = std::make_shared<engine::Material>("Coin");
  material->color = looks::kCoin;
  coin.Add<engine::MeshRenderer>([&material](engine::MeshRenderer& renderer) {
    renderer.shape = engine::MeshShape::Cylinder;
    renderer.SetSharedMaterial(material);
  });
  coin.Add<Stacker>([&backpack](Stacker& stacker) {
    stacker.stackPoints = std::vector<engine::Ref<StackPoint>>{engine::Ref<StackPoint>(backpack)};
    stacker.scaleAfterStacking = kCoinSize;
  });
}

}  // namespace demo
