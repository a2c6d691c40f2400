#pragma once
// The game's weapon sets (not GameFramework::PlayerController, the player's
// root): equips a character with a named set, a weapon in each hand bone and
// the animator controller that goes with them.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/serialization/FieldDeclarationFwd.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Animator;
struct AnimatorController;
class SceneObject;
class Transform;
}  // namespace engine

class PlayerController final : public engine::Component {
 public:
  static void DeclareFields(engine::FieldDeclaration<PlayerController>& fields);
  struct Arsenal {
    static void DeclareFields(engine::FieldDeclaration<Arsenal>& fields);
    std::string name;
    engine::Ref<engine::SceneObject> rightGun;  // template; optional
    engine::Ref<engine::SceneObject> leftGun;   // template; optional
    std::shared_ptr<engine::AnimatorController> controller;
  };

  engine::Ref<engine::Transform> rightGunBone;
  engine::Ref<engine::Transform> leftGunBone;
  std::vector<Arsenal> arsenal;
  // The right-hand weapon last made; a set without one leaves it as it was.
  engine::Ref<engine::SceneObject> weap;
  // The character's own; taken on creation.
  engine::Ref<engine::Animator> animator;

  // The first set of that exact name replaces what the hands hold (the first
  // child of each bone goes, weapon or not) and the animator's controller;
  // an unknown name changes nothing.
  void SetArsenal(const std::string& name);
  // Hides the right-hand weapon, unless it is gone or going.
  void DiableWeap();

  // Equips the second set, when there is one.
  void Awake() override;

 private:
  // A copy of `gun` held by `bone`; none without either.
  engine::SceneObject* Equip(const engine::Ref<engine::SceneObject>& gun, engine::Transform* bone);
};
