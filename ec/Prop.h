#pragma once
// An object that lies in the level bobbing and turning slowly until an
// entity takes it (PropComponent), and that the entity then carries at an
// attachment point. It reports its use through events and leaves an impact
// effect where it strikes an entity.

#include "engine/presentation/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/serialization/FieldDeclarationFwd.h"

#include <memory>

namespace engine {
class ParticleSystem;
class SceneObject;
}  // namespace engine

namespace GameFramework::EC {

class Prop : public engine::Component {
 public:
  static void DeclareFields(engine::FieldDeclaration<Prop>& fields);
  using OnUseProp = engine::Event<>;
  using OnUnuseProp = engine::Event<>;

  // Editor data.
  float bobAmount = 0.2f;             // half-height of the bobbing band, units
  float bobSpeed = 0.6f;              // units per second
  float rotationAmount = 0.3f;        // degrees of yaw added to the target each frame
  float rotationSpeed = 0.5f;         // interpolation rate towards that target, per second
  engine::Vector3 equipOffset{0.0f};  // world offset from the attachment point
  std::shared_ptr<engine::AudioClip> propUseClip;
  std::shared_ptr<engine::AudioClip> propDamageClip;
  // Copied where the prop hits an entity and removed once it has played; none: no impacts.
  engine::Ref<engine::ParticleSystem> impactParticleSystemTemplate;
  bool immediateUnuse = false;  // a use ends at once (single-shot props)

  OnUseProp onUseProp;
  OnUnuseProp onUnuseProp;

  // Attaches the prop at `attachmentTo` plus the offset, turned as it lay at
  // creation. Without an attachment point it logs an error, changes nothing and returns false.
  bool GetEquipped(engine::SceneObject* attachmentTo);
  // Drops the prop where it is; it bobs again from the next frame.
  void GetUnequipped();
  void OnUse();
  void OnUnuse();
  const std::shared_ptr<engine::AudioClip>& GetPropUseSound() const { return propUseClip; }
  const std::shared_ptr<engine::AudioClip>& GetPropDamageSound() const { return propDamageClip; }
  bool IsEquipped() const { return isEquipped; }
  bool BobDirection() const { return bobDirection; }

  void Awake() override;
  void Update() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  engine::UpdatePhase Phases() const override { return engine::UpdatePhase::Frame; }

 private:
  void Bob(float dt);
  void Turn(float dt);

  bool bobDirection = true;  // true: moving up
  bool isEquipped = false;
  float initY = 0.0f;                  // world height at creation: the centre of the band
  engine::Vector3 initEulerRot{0.0f};  // world Euler angles at creation; the local ones when equipped
};

}  // namespace GameFramework::EC
