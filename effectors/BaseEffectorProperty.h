#pragma once
// Base of every effect a zone applies (speed, size, health, colour, stun,
// model swap, stacking). The zone hands it each contact of a kind it reacts
// to; the base applies the property's target test and the contact limits
// (two entries and two exits in its lifetime, stays unlimited), and then
// calls the subclass's OnModifyProperty. Effects that last start their timed
// routines on the game manager, so that they outlive the zone.

#include "effectors/EffectRoutine.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"
#include "flow/TriggerType.h"
#include "engine/serialization/FieldDeclarationFwd.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class SceneObject;
}

namespace GameFramework::Effectors {

class Effector;

class BaseEffectorProperty : public engine::Component {
 public:
  static void DeclareFields(engine::FieldDeclaration<BaseEffectorProperty>& fields);
  // The effect lasts effectCountdown seconds of game time and is then undone.
  bool hasEffectCountdown = false;
  float effectCountdown = 1.5f;  // seconds; also feeds the zone's removal delay
  // This property's own target (true: targetObject, false: targetTag); when
  // false, the zone's target is copied in when the property is created.
  bool haveTargetObject = false;
  std::optional<std::string> targetTag;  // none matches no tag
  engine::Ref<engine::SceneObject> targetObject;

  float EffectCountdown() const { return effectCountdown; }
  std::int32_t NumberOfEnterCollisions() const { return numberOfEnterCollisions; }
  std::int32_t NumberOfExitCollisions() const { return numberOfExitCollisions; }

  // Called by the zone for every contact of a kind it reacts to.
  void ModifyProperty(engine::Collider& other, TriggerType triggerType);

  void Awake() override;


 protected:
  // The effect, for a contact that passed the target test and the limits.
  virtual void OnModifyProperty(engine::Collider& other) = 0;
  // Runs `routine` on the game manager; without one nothing runs.
  static void StartPersistent(engine::Routine routine);
  EffectTiming Timing() const { return {hasEffectCountdown, effectCountdown}; }

  engine::Ref<Effector> effectorReference;
  std::int32_t numberOfEnterCollisions = 0;
  std::int32_t numberOfExitCollisions = 0;

 private:
  void VerifyTarget();
  bool CountAccepted(TriggerType triggerType);
};

}  // namespace GameFramework::Effectors
