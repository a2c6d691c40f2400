/*
 * Turns a tap on an eligible object into a shell copied into the world. The tap subscription lasts
 * from enable to disable, and each tap passes the target and game-state checks before the template
 * is looked up. Position and rotation go in with the instantiate options, so the copy needs no
 * later placement.
 */
#include "demo/ArtilleryCaller.h"

#include "engine/core/Debug.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/serialization/FieldDeclaration.h"
#include "flow/GameManager.h"
#include "game/ArtilleryHitComponent.h"
#include "input/Tapping.h"

namespace demo {

AF_REGISTER_TYPE(ArtilleryCaller, engine::Component, "Demo.ArtilleryCaller");
AF_REGISTER_FIELDS(ArtilleryCaller, engine::Component);

void ArtilleryCaller::OnEnable() {
  tap_ = GameFramework::InputFramework::Tapping::OnTap().Subscribe([this](engine::SceneObject* tapped) { OnTap(tapped); });
}

// The handler captures `this`, so it must not stay subscribed beyond the enabled period.
void ArtilleryCaller::OnDisable() { tap_.Disconnect(); }

void ArtilleryCaller::OnTap(engine::SceneObject* tapped) {
  if (!tapped || !tapped->GetComponent<ArtilleryHitComponent>() || !GameFramework::GameManager::IsGameRunning()) return;
  const engine::SceneObject* shell = shellTemplate.Get();
  if (!shell) {
    engine::Debug::LogWarning(Owner().Name() + " has no shell to fire.");
    return;
  }
  const engine::Vector3 target = tapped->GetTransform().Position();
  engine::InstantiateOptions options;
  options.position = target + launchOffset;
  // The target's position cancels out of aim point minus launch point; the default offsets give
  // (0, -11, 6), down and forward.
  options.rotation = engine::Quat::LookRotation(aimOffset - launchOffset);
  Owner().GetWorld().Instantiate(*shell, options);
  engine::Debug::Log("Artillery called onto " + tapped->Name() + ".");
}

void ArtilleryCaller::DeclareFields(engine::FieldDeclaration<ArtilleryCaller>& fields) {
  fields.Add("shellTemplate", &ArtilleryCaller::shellTemplate);
  fields.Add("launchOffset", &ArtilleryCaller::launchOffset);
  fields.Add("aimOffset", &ArtilleryCaller::aimOffset);
}

}  // namespace demo
