#pragma once
// When a zone reacts to a contact.

namespace GameFramework {

enum class TriggerType { Enter = 0, Exit = 1, Stay = 2 };

}  // namespace GameFramework
