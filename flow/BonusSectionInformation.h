#pragma once
// One entry of the bonus-section list: what the bonus is and when it is due.

#include "engine/serialization/EnumNames.h"
#include "engine/serialization/FieldDeclarationFwd.h"

#include <cstdint>

namespace GameFramework {

enum class BonusSectionType : std::int32_t {
  RewardMultiplierBoard = 0,
  SeparateChallenge = 1,
  ThreeKeysAndAChest = 2,
  GradualUnlockable = 3,
};

enum class BonusSectionPlacement : std::int32_t {
  EndOfEveryLevel = 0,
  AfterCertainNumberOfLevels = 1,
};

struct BonusSectionInformation {
  static void DeclareFields(engine::FieldDeclaration<BonusSectionInformation>& fields);
  BonusSectionType typeOfBonusSection = BonusSectionType::RewardMultiplierBoard;
  BonusSectionPlacement placementOfBonusSection = BonusSectionPlacement::EndOfEveryLevel;
  int durationBetweenLevels = 3;

  // Due at level index n when `durationBetweenLevels` mod n is 0 (the duration
  // is divided by the index; a remainder by 0 counts as the duration itself),
  // so the default 3 is due at indices 1 and 3 only.
  bool IsDue(int levelIndex) const;
};

}  // namespace GameFramework

AF_ENUM_NAMES(GameFramework::BonusSectionType,
              {GameFramework::BonusSectionType::RewardMultiplierBoard, "RewardMultiplierBoard"},
              {GameFramework::BonusSectionType::SeparateChallenge, "SeparateChallenge"},
              {GameFramework::BonusSectionType::ThreeKeysAndAChest, "ThreeKeysAndAChest"},
              {GameFramework::BonusSectionType::GradualUnlockable, "GradualUnlockable"});

AF_ENUM_NAMES(GameFramework::BonusSectionPlacement,
              {GameFramework::BonusSectionPlacement::EndOfEveryLevel, "EndOfEveryLevel"},
              {GameFramework::BonusSectionPlacement::AfterCertainNumberOfLevels, "AfterCertainNumberOfLevels"});
