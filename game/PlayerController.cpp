/*
 * Swaps a character's weapons and animator controller by set name. SetArsenal finds the set,
 * clears one live child from each hand bone, has Equip make the new copies and then changes the
 * controller. The right-hand copy is remembered in weap, which is how DiableWeap later finds it.
 */
#include "game/PlayerController.h"

#include "engine/core/Debug.h"
#include "engine/presentation/Animator.h"
#include "engine/scene/World.h"
#include "engine/serialization/FieldDeclaration.h"

#include <algorithm>

AF_REGISTER_TYPE(PlayerController, engine::Component, "PlayerController");
AF_REGISTER_FIELDS(PlayerController, engine::Component);
AF_REGISTER_FIELDS(PlayerController::Arsenal, void);
AF_REGISTER_METHOD(PlayerController, "SetArsenal", &PlayerController::SetArsenal);
AF_REGISTER_METHOD(PlayerController, "DiableWeap", &PlayerController::DiableWeap);

namespace {
// The first child not already on its way out, so that two sets equipped in
// one frame do not leave the first one's weapon behind.
engine::SceneObject* FirstChild(const engine::Transform* bone) {
  if (!bone) return nullptr;
  for (engine::Transform* child : bone->Children()) {
    if (child->Owner().IsLive()) return &child->Owner();
  }
  return nullptr;
}
}  // namespace

void PlayerController::Awake() {
  // Has to come before SetArsenal, which would otherwise find no animator, warn and leave the
  // controller unchanged.
  animator = GetComponent<engine::Animator>();
  if (arsenal.size() >= 2) SetArsenal(arsenal[1].name);
}

void PlayerController::SetArsenal(const std::string& name) {
  const auto entry = std::find_if(arsenal.begin(), arsenal.end(), [&](const Arsenal& set) { return set.name == name; });
  // Leaves before anything is destroyed, so a mistyped name keeps the current weapons.
  if (entry == arsenal.end()) return;
  engine::World& world = Owner().GetWorld();
  engine::Transform* right = rightGunBone.Get();
  engine::Transform* left = leftGunBone.Get();
  // The old children go before the new copies are made. The other way round, an empty hand's new
  // weapon would be its first live child and be destroyed at once.
  if (engine::SceneObject* old = FirstChild(right)) world.Destroy(*old);
  if (engine::SceneObject* old = FirstChild(left)) world.Destroy(*old);
  // Without a right-hand copy, weap can still refer to the weapon just destroyed above, which is
  // why DiableWeap tests IsLive.
  if (engine::SceneObject* weapon = Equip(entry->rightGun, right)) weap = *weapon;
  Equip(entry->leftGun, left);
  if (engine::Animator* own = animator.Get()) {
    own->SetRuntimeController(entry->controller);
  } else {
    engine::Debug::LogWarning("PlayerController " + Owner().Name() + " has no animator for the set " + name + ".");
  }
}

engine::SceneObject* PlayerController::Equip(const engine::Ref<engine::SceneObject>& gun, engine::Transform* bone) {
  const engine::SceneObject* source = gun.Get();
  // An empty gun is a valid choice and stays silent, while a gun without a bone is reported.
  if (!source) return nullptr;
  if (!bone) {
    engine::Debug::LogWarning("PlayerController " + Owner().Name() + " has no bone for the weapon " +
                              source->Name() + ".");
    return nullptr;
  }
  engine::InstantiateOptions options;
  options.parent = bone;
  engine::SceneObject& copy = Owner().GetWorld().Instantiate(*source, options);
  // Position and rotation are set relative to the bone, replacing the template's own: the weapon
  // sits at the bone's origin, turned 90 degrees about x.
  copy.GetTransform().SetLocalPosition(engine::Vec3::Zero);
  copy.GetTransform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
  return &copy;
}

void PlayerController::DiableWeap() {
  engine::SceneObject* weapon = weap.Get();
  if (weapon && weapon->IsLive()) weapon->SetActive(false);
}

void PlayerController::Arsenal::DeclareFields(engine::FieldDeclaration<Arsenal>& fields) {
  fields.Add("name", &Arsenal::name);
  fields.Add("rightGun", &Arsenal::rightGun);
  fields.Add("leftGun", &Arsenal::leftGun);
  fields.Add("controller", &Arsenal::controller);
}

void PlayerController::DeclareFields(engine::FieldDeclaration<PlayerController>& fields) {
  fields.Add("rightGunBone", &PlayerController::rightGunBone);
  fields.Add("leftGunBone", &PlayerController::leftGunBone);
  fields.Add("arsenal", &PlayerController::arsenal);
}
