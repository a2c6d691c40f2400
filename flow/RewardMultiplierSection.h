#pragma once
// One tile of the reward-multiplier board: a player who has stood on it long
// enough, over any number of stays, completes the level.

#include "engine/scene/Component.h"
#include "engine/serialization/EnumNames.h"
#include "engine/serialization/FieldDeclarationFwd.h"

#include <cstdint>

namespace engine {
class Collider;
struct Collision;
}  // namespace engine

enum class RewardType : std::int32_t { Coins = 0, Gems = 1 };

class RewardMultiplierSection final : public engine::Component {
 public:
  static void DeclareFields(engine::FieldDeclaration<RewardMultiplierSection>& fields);
  // What the tile stands for; level art only.
  RewardType typeOfReward = RewardType::Coins;
  // Seconds the player must have stood on the tile.
  float thresholdStayTimeForCompletion = 1.0f;
  // Seconds the player has stood on the tile so far; leaving does not reset it.
  float lapsedTimeOnSelf = 0.0f;

  // One physics step of contact with `other`.
  void CheckForLevelComplete(const engine::Collider& other);

  void OnTriggerStay(engine::Collider& other) override { CheckForLevelComplete(other); }
  void OnCollisionStay(const engine::Collision& collision) override;
};

AF_ENUM_NAMES(RewardType, {RewardType::Coins, "Coins"}, {RewardType::Gems, "Gems"});
