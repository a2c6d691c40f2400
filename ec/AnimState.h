#pragma once
// The logical states an entity's animator is driven by. Each state but Idling
// is one animator parameter named after the member: the lasting states are
// bools (idling is all three cleared), the one-shot actions are triggers.

#include "engine/serialization/EnumNames.h"

#include <cstdint>
#include <string_view>

namespace GameFramework::EC {

enum class AnimState : std::int32_t {
  Idling = 0,
  Moving = 1,
  Sitting = 2,
  Fighting = 3,
  DoAttack = 4,
  TakeDamage = 5,
  DoVictory = 6,
  DoDefeat = 7,
};

inline constexpr int kAnimStateCount = 8;

// The animator parameter of `state` (its member name).
constexpr std::string_view AnimStateName(AnimState state) {
  constexpr std::string_view names[kAnimStateCount] = {"Idling",   "Moving",     "Sitting",   "Fighting",
                                                       "DoAttack", "TakeDamage", "DoVictory", "DoDefeat"};
  const auto index = static_cast<std::int32_t>(state);
  return index >= 0 && index < kAnimStateCount ? names[index] : std::string_view{};
}

}  // namespace GameFramework::EC

AF_ENUM_NAMES(GameFramework::EC::AnimState, {GameFramework::EC::AnimState::Idling, "Idling"},
              {GameFramework::EC::AnimState::Moving, "Moving"}, {GameFramework::EC::AnimState::Sitting, "Sitting"},
              {GameFramework::EC::AnimState::Fighting, "Fighting"},
              {GameFramework::EC::AnimState::DoAttack, "DoAttack"},
              {GameFramework::EC::AnimState::TakeDamage, "TakeDamage"},
              {GameFramework::EC::AnimState::DoVictory, "DoVictory"},
              {GameFramework::EC::AnimState::DoDefeat, "DoDefeat"});
