#pragma once
// A booster piece of a level: the first contact of the player (a trigger
// entered or a solid collision started) raises its speed, enlarges it or makes
// it immune to damage, for a while or for good. The boost runs as a routine of
// the piece, so it stops where it is when the piece goes.

#include "effectors/AcceleratorType.h"
#include "effectors/RelativeChange.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"
#include "engine/serialization/FieldDeclarationFwd.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {
class Collider;
class SceneObject;
struct Collision;
}  // namespace engine

class Accelerator final : public engine::Component {
 public:
  static void DeclareFields(engine::FieldDeclaration<Accelerator>& fields);
  AcceleratorType acceleratorCategory = AcceleratorType::Speed;
  // Adds addingFactor; takes precedence over isMultiplier.
  bool isAdder = false;
  float addingFactor = 100.0f;  // the editor offers 0.1 to 1000
  bool isMultiplier = false;
  float multiplyingFactor = 1.5f;  // the editor offers 1 to 2; 0 changes nothing
  // Undo the boost after effectCountdown seconds of game time; else it lasts.
  bool enableCountdown = false;
  float effectCountdown = 2.0f;  // the editor offers 0.1 to 5
  bool destroysUponCollision = false;

  // Accepted player contacts so far: the piece acts on the first one only.
  std::int32_t NumberOfCollisions() const { return numberOfCollisions; }

  void OnTriggerEnter(engine::Collider& other) override { AcceleratePlayer(other); }
  void OnCollisionEnter(const engine::Collision& collision) override;


 private:
  void AcceleratePlayer(engine::Collider& other);
  // What a speed or size boost changes; none without a kind of change.
  std::optional<GameFramework::Effectors::RelativeChange> Change() const;
  engine::Routine SpeedBoost(engine::Ref<engine::SceneObject> target);
  engine::Routine SizeBoost(engine::Ref<engine::SceneObject> target);
  engine::Routine Protection(engine::Ref<engine::SceneObject> target);

  std::int32_t numberOfCollisions = 0;
};
