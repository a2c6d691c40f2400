#pragma once
// When a zone reacts to a contact.

#include "engine/serialization/EnumNames.h"

namespace GameFramework {

enum class TriggerType { Enter = 0, Exit = 1, Stay = 2 };

}  // namespace GameFramework

AF_ENUM_NAMES(GameFramework::TriggerType, {GameFramework::TriggerType::Enter, "Enter"},
              {GameFramework::TriggerType::Exit, "Exit"}, {GameFramework::TriggerType::Stay, "Stay"});
