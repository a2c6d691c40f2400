/*
 * Decides from an entry's placement and duration whether it is due at a level index, and declares
 * the entry's serialized fields.
 */
#include "flow/BonusSectionInformation.h"
#include "engine/serialization/FieldDeclaration.h"

namespace GameFramework {

AF_REGISTER_FIELDS(BonusSectionInformation, void);

bool BonusSectionInformation::IsDue(int levelIndex) const {
  if (placementOfBonusSection == BonusSectionPlacement::EndOfEveryLevel) return true;
  if (placementOfBonusSection != BonusSectionPlacement::AfterCertainNumberOfLevels) return false;
  // Handled apart because a remainder by zero is undefined.
  if (levelIndex == 0) return durationBetweenLevels == 0;
  // Widened so that the lowest duration over -1 is defined.
  return static_cast<std::int64_t>(durationBetweenLevels) % levelIndex == 0;
}

void BonusSectionInformation::DeclareFields(engine::FieldDeclaration<BonusSectionInformation>& fields) {
  fields.Add("typeOfBonusSection", &BonusSectionInformation::typeOfBonusSection);
  fields.Add("placementOfBonusSection", &BonusSectionInformation::placementOfBonusSection);
  fields.Add("durationBetweenLevels", &BonusSectionInformation::durationBetweenLevels);
}

}  // namespace GameFramework
