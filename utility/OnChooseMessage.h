#pragma once
// Carries the newly chosen text of an editor choice; the game never reads it.

#include <string>

namespace GameFramework::Utility {

struct OnChooseMessage {
  std::string newData;
};

}  // namespace GameFramework::Utility
