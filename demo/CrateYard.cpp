#include "demo/CrateYard.h"

#include "builder/SceneBuilder.h"
#include "demo/Looks.h"
#include "demo/Scenery.h"
#include "editor/CreateStacksFromCode.h"
#include "editor/StackCreator.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/scene/World.h"
#include "engine/serialization/FieldDeclaration.h"

#include <string>
#include <vector>

namespace demo {

using builder::ObjectBuilder;
using builder::SceneBuilder;

AF_REGISTER_TYPE(CrateYard, engine::Component, "Demo.CrateYard");
AF_REGISTER_FIELDS(CrateYard, engine::Component);

namespace {

constexpr int kPiles = 5;  // what CreateStacksFromCode builds
// The layer of the yard's ground: what the pile builder's rays hit, and nothing else meets.
constexpr int kGroundLayer = 8;
constexpr float kCrate = 0.6f;
constexpr engine::Color kDarkCrate{0.45f, 0.3f, 0.12f, 1.0f};

engine::Ref<engine::SceneObject> CrateTemplate(ObjectBuilder& yard, const char* name, const engine::Color& color) {
  ObjectBuilder crate = yard.ChildTemplate(name);
  crate.With(Solid(engine::MeshShape::Box, color, {kCrate, kCrate, kCrate}));
  return crate.Object();
}

// Ground for the pile builder's rays only: on a layer that meets no other (CrateYard::Awake).
void BuildYardGround(SceneBuilder& scene, const engine::Vector3& at) {
  scene.Object("Yard Ground").Layer(kGroundLayer).At({at.x, -0.5f, at.z}).Box({6.0f, 1.0f, 16.0f});
}

}  // namespace

void CrateYard::Awake() {
  engine::Random::InitState(seed);
  engine::LayerMask::SetLayerName(groundLayer, "Yard Ground");
  for (int layer = 0; layer < 32; ++layer) engine::Physics::IgnoreLayerCollision(groundLayer, layer);
}

void CrateYard::Start() {
  for (int i = 0; i < kPiles; ++i) {
    const std::string name = "Stack" + std::to_string(i);
    engine::SceneObject* pile = Owner().GetWorld().Find(name);
    if (!pile) {
      engine::Debug::LogWarning(Owner().Name() + " finds no pile " + name + " to gather.");
      continue;
    }
    pile->GetTransform().SetParent(&GetTransform(), false);
  }
}

void BuildCrateYard(SceneBuilder& scene, const CrateYardDef& def) {
  ObjectBuilder yard =
      scene.Object("Crate Yard").At(def.position).Turned({0.0f, def.yaw, 0.0f}).Scaled({def.scale, def.scale, def.scale});
  const std::vector<engine::Ref<engine::SceneObject>> crates = {CrateTemplate(yard, "Crate", looks::kCrate),
                                                               CrateTemplate(yard, "Dark Crate", kDarkCrate)};
  yard.Add<CreateStacksFromCode>([&crates](CreateStacksFromCode& builder) { builder.templates = crates; });
  // The piles draw from the world's random source as the level starts, so a
  // seed gives the same piles on every load; every later draw of the level
  // follows from it too.
  yard.Add<CrateYard>([&def](CrateYard& settings) {
    settings.seed = def.seed;
    settings.groundLayer = kGroundLayer;
  });

  BuildYardGround(scene, def.position);
  scene.Object("Pile Builder").At(def.pileBuilderAt).Add<StackCreator>([&crates](StackCreator& creator) {
    creator.groundMask = 1 << kGroundLayer;
    creator.stackTemplates = crates;
    creator.minStackSize = 3;
    creator.maxStackSize = 6;
    creator.bottomObjectScale = 1.2f;
    creator.topObjectScale = 0.7f;
    creator.scaleVariation = 0.1f;
    creator.objectRotationVariance = 15.0f;
  });
}

void CrateYard::DeclareFields(engine::FieldDeclaration<CrateYard>& fields) {
  fields.Add("seed", &CrateYard::seed);
  fields.Add("groundLayer", &CrateYard::groundLayer).Range(0, 31);
}

}  // namespace demo
