#pragma once
// Chooses after each scene load which bonus the new level gets: every due
// entry in order, or one due entry at random. Lives with the level manager on
// the persistent game-manager object, so the board template and its placement
// transform must survive scene loads too.

#include "engine/scene/Component.h"
#include "engine/core/Ref.h"
#include "flow/BonusSectionInformation.h"
#include "engine/serialization/EnumNames.h"
#include "engine/serialization/FieldDeclarationFwd.h"

#include <cstdint>
#include <vector>

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace GameFramework {

enum class BonusSectionOrder : std::int32_t { Sequential = 0, Random = 1 };

class BonusSection final : public engine::Component {
 public:
  static void DeclareFields(engine::FieldDeclaration<BonusSection>& fields);
  BonusSectionOrder orderOfApperanceOfBonusSections = BonusSectionOrder::Sequential;
  std::vector<BonusSectionInformation> informationOnBonusSections;
  // Template of the reward-multiplier board.
  engine::Ref<engine::SceneObject> rewardMultiplierBoard;
  // Where and how the board is placed.
  engine::Ref<engine::Transform> rewardMultiplierBoardTransform;
  bool turnOffSequentialWarning = false;

  // Chooses and runs the bonus for the level with build index `levelNumber`.
  void CheckSections(int levelNumber);
  void PickSuitableSectionSequentially(int levelNumber);
  // One due entry, uniformly among the due ones; nothing when none is due.
  void PickSuitableSectionRandomly(int levelNumber);
  void ExecuteSection(const BonusSectionInformation& section);
  void CreateRewardMultiplierBoard();
  // Flags the level's UI manager to show the treasure screen at the next win.
  void KeyChestFunctionality();
};

}  // namespace GameFramework

AF_ENUM_NAMES(GameFramework::BonusSectionOrder, {GameFramework::BonusSectionOrder::Sequential, "Sequential"},
              {GameFramework::BonusSectionOrder::Random, "Random"});
