#pragma once
// An entity's particle effects: effect objects (usually its children, each
// with a particle system at its root) hidden when the entity is created and
// then played, paused, stopped, moved and re-parented by name or by
// reference. Driven by level event lists and the artillery hit.

#include "ec/EntityComponent.h"
#include "ec/VFXData.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/serialization/FieldDeclarationFwd.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class ParticleSystem;
class SceneObject;
}  // namespace engine

namespace GameFramework::EC {

class VFXComponent : public EntityComponent {
 public:
  static void DeclareFields(engine::FieldDeclaration<VFXComponent>& fields);
  using VFXDictionary = std::map<std::string, engine::Ref<engine::SceneObject>, std::less<>>;

  // Editor data: the entity's effects.
  std::vector<VFXData> vFXDataOfThisEntity;

  VFXComponent() = default;
  // A copy takes the editor data only; it registers its effects and makes its own default parent.
  VFXComponent(const VFXComponent& other) : EntityComponent(other), vFXDataOfThisEntity(other.vFXDataOfThisEntity) {}

  // Every play starts the effect over unless it is paused (then it continues),
  // or `shouldResetDespitePauseEarlier` forces the restart.
  void PlayVFX(std::string_view vFXName, bool playWithChildren = true, bool shouldResetDespitePauseEarlier = false);
  // The same with the root system's start speed set to `startingVelocity` first.
  void PlayVFX(std::string_view vFXName, bool playWithChildren, bool shouldResetDespitePauseEarlier,
               float startingVelocity);
  // Stops the root system alone, then plays every system of the effect's hierarchy.
  void PlayOnlyChildrenVFX(std::string_view vFXName, bool shouldResetDespitePauseEarlier = false);
  void PauseVFX(std::string_view vFXName, bool shouldDeactivate);
  void PauseOnlyChildrenVFX(std::string_view vFXName, bool shouldDeactivate);
  // Stops emitting (with children) and hides the effect.
  void StopVFX(std::string_view vFXName);
  void StopOnlyChildrenVFX(std::string_view vFXName);
  // Copies the setter's world position and/or rotation onto the effect; none is an error.
  void SetTransform(std::string_view vFXName, engine::SceneObject* transformSetter, bool setPosition, bool setRotation);
  // Re-parents the effect (to this component's "VFX Default Parent" when given
  // none) and places it by local offsets (rotation in Euler degrees).
  void AttachObject(std::string_view vFXName, engine::SceneObject* parentToBe,
                    const engine::Vector3& relativePositionOffset, const engine::Vector3& relativeRotationOffset);
  void DetachObject(std::string_view vFXName);
  // Replays the effect from scratch with new main settings, which stay for later plays.
  void PlayVFXWithNewInformation(std::string_view vFXName, float duration, bool looping, float startLifetime);

  // `vFX` need not be registered. Plays it as the only active one among its siblings.
  void PlayVFXWithReference(engine::SceneObject& vFX, bool shouldResetDespitePauseEarlier = false);
  void PauseVFXWithReference(engine::SceneObject& vFX, bool shouldDeactivate);
  void StopVFXWithReference(engine::SceneObject& vFX);

  // The registered effects by object name.
  const VFXDictionary& VFXDataDictionary() const { return vFXDataDictionary; }
  // The parent AttachObject uses when given none; none until first needed,
  // and destroyed with the component (with the effects attached to it).
  engine::SceneObject* DefaultParent() const { return defaultParent.Get(); }

  void Awake() override;
  void OnDestroy() override;
  void OnInit() override {}
  void OnUpdate(float) override {}

 private:
  void CreateVFXDictionary();
  void PlayEffect(std::string_view vFXName, bool playWithChildren, bool force, std::optional<float> startingVelocity);
  engine::SceneObject* FindEffect(std::string_view vFXName) const;
  engine::SceneObject& DefaultParentObject();
  static void ResetOrContinue(engine::ParticleSystem& system, bool force);
  static void Pause(engine::SceneObject& vFX, bool shouldDeactivate);
  static void Stop(engine::SceneObject& vFX);
  static std::vector<engine::Ref<engine::ParticleSystem>> HierarchySystems(engine::SceneObject& vFX);

  VFXDictionary vFXDataDictionary;
  engine::Ref<engine::SceneObject> defaultParent;
};

}  // namespace GameFramework::EC
