/*
 * Picks the bonus sections due for a level and carries them out. CheckSections chooses between
 * running every due entry and drawing one of them, and both ways end in ExecuteSection, which acts
 * by type. A board is created in the current world at once, while the key and chest bonus just
 * sets a flag on the UI manager for later.
 */
#include "flow/BonusSection.h"

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "ui/UIManager.h"
#include "engine/serialization/FieldDeclaration.h"

#include <algorithm>

namespace GameFramework {

AF_REGISTER_TYPE(BonusSection, engine::Component, "GameFramework.BonusSection");
AF_REGISTER_FIELDS(BonusSection, engine::Component);

void BonusSection::CheckSections(int levelNumber) {
  switch (orderOfApperanceOfBonusSections) {
    case BonusSectionOrder::Random: PickSuitableSectionRandomly(levelNumber); break;
    case BonusSectionOrder::Sequential: PickSuitableSectionSequentially(levelNumber); break;
  }
}

void BonusSection::PickSuitableSectionSequentially(int levelNumber) {
  // The flag silences the warning alone; the due sections run either way.
  if (!turnOffSequentialWarning) {
    engine::Debug::LogWarning(
        "You have chosen Sequential Order for the Bonus Sections. ALL SECTIONS that satisfy the relevant conditions "
        "will be EXECUTED in this case!!!");
  }
  for (const BonusSectionInformation& section : informationOnBonusSections) {
    // Entries run in list order and are not merged, so two due board entries create two boards.
    if (section.IsDue(levelNumber)) ExecuteSection(section);
  }
}

void BonusSection::PickSuitableSectionRandomly(int levelNumber) {
  // Drawing among the due entries only, so that the pick ends when none is due.
  const auto& sections = informationOnBonusSections;
  const auto isDue = [levelNumber](const BonusSectionInformation& s) { return s.IsDue(levelNumber); };
  const int dueCount = static_cast<int>(std::count_if(sections.begin(), sections.end(), isDue));
  // Returning here also avoids drawing from an empty range.
  if (dueCount == 0) return;
  int remaining = engine::Random::Range(0, dueCount);
  for (const BonusSectionInformation& section : sections) {
    // The count drops at due entries alone, since && skips the decrement for the others. With
    // entries 1, 3 and 4 due and a draw of 1, entry 1 lowers the count to 0 and entry 3 is
    // executed.
    if (isDue(section) && remaining-- == 0) {
      ExecuteSection(section);
      return;
    }
  }
}

void BonusSection::ExecuteSection(const BonusSectionInformation& section) {
  switch (section.typeOfBonusSection) {
    case BonusSectionType::RewardMultiplierBoard: CreateRewardMultiplierBoard(); break;
    case BonusSectionType::ThreeKeysAndAChest: KeyChestFunctionality(); break;
    case BonusSectionType::SeparateChallenge:
    case BonusSectionType::GradualUnlockable: break;
  }
}

void BonusSection::CreateRewardMultiplierBoard() {
  const engine::SceneObject* board = rewardMultiplierBoard.Get();
  const engine::Transform* placement = rewardMultiplierBoardTransform.Get();
  // Both references are needed, so if either is unset or no longer resolves, nothing is created
  // and a warning is logged.
  if (!board || !placement) {
    engine::Debug::LogWarning("BonusSection needs a reward multiplier board and its transform to create the board.");
    return;
  }
  // The placement supplies position and rotation; its scale is not passed on.
  engine::World::Current().Instantiate(*board, placement->Position(), engine::Quat::Euler(placement->EulerAngles()));
}

void BonusSection::KeyChestFunctionality() {
  LevelManager* level = GameManager::Level();
  // Without a level manager or its UI manager this does nothing and logs nothing. Setting the flag
  // twice has the same effect as once.
  if (UI::UIManager* ui = level ? level->UI() : nullptr) ui->needTreasureCanvasAtEndOfLevel = true;
}

void BonusSection::DeclareFields(engine::FieldDeclaration<BonusSection>& fields) {
  fields.Add("orderOfApperanceOfBonusSections", &BonusSection::orderOfApperanceOfBonusSections);
  fields.Add("informationOnBonusSections", &BonusSection::informationOnBonusSections);
  fields.Add("rewardMultiplierBoard", &BonusSection::rewardMultiplierBoard);
  fields.Add("rewardMultiplierBoardTransform", &BonusSection::rewardMultiplierBoardTransform);
  fields.Add("turnOffSequentialWarning", &BonusSection::turnOffSequentialWarning);
}

}  // namespace GameFramework
