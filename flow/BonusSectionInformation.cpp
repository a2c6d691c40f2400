#include "flow/BonusSectionInformation.h"

namespace GameFramework {

bool BonusSectionInformation::IsDue(int levelIndex) const {
  if (placementOfBonusSection == BonusSectionPlacement::EndOfEveryLevel) return true;
  if (placementOfBonusSection != BonusSectionPlacement::AfterCertainNumberOfLevels) return false;
  if (levelIndex == 0) return durationBetweenLevels == 0;
  // Widened so that the lowest duration over -1 is defined.
  return static_cast<std::int64_t>(durationBetweenLevels) % levelIndex == 0;
}

}  // namespace GameFramework
