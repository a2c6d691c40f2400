/*
 * Names the choices open to a record and pairs each with its text form.
 */
#pragma once
// What a point-of-interest record does when it fires.

#include "engine/serialization/EnumNames.h"

#include <cstdint>

namespace GameFramework::POI {

// A new value also needs an entry in the name table below and a case in POIInfo::Act, whose switch
// has no default: a value without a case does nothing.
enum class POIAction : std::int32_t {
  CallEvent = 0,
  PlayAnimation = 1,
  PauseGame = 2,
  ResumeGame = 3,
  EndGame = 4,
  SwitchInputInfo = 5,
};

}  // namespace GameFramework::POI

AF_ENUM_NAMES(GameFramework::POI::POIAction, {GameFramework::POI::POIAction::CallEvent, "CallEvent"},
              {GameFramework::POI::POIAction::PlayAnimation, "PlayAnimation"},
              {GameFramework::POI::POIAction::PauseGame, "PauseGame"},
              {GameFramework::POI::POIAction::ResumeGame, "ResumeGame"},
              {GameFramework::POI::POIAction::EndGame, "EndGame"},
              {GameFramework::POI::POIAction::SwitchInputInfo, "SwitchInputInfo"});
