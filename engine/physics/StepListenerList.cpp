/*
 * Adds and removes listener pointers without disturbing a ForEach walk in progress, using null
 * slots as placeholders.
 */
#include "engine/physics/StepListenerList.h"

#include <algorithm>

namespace engine {

void StepListenerList::Add(PhysicsStepListener& listener) {
  if (std::find(listeners_.begin(), listeners_.end(), &listener) != listeners_.end()) return;
  listeners_.push_back(&listener);
}

void StepListenerList::Remove(PhysicsStepListener& listener) {
  const auto found = std::find(listeners_.begin(), listeners_.end(), &listener);
  if (found == listeners_.end()) return;
  // Erasing during a walk would shift later listeners down one index, and the walk would skip one.
  if (walking_ > 0) {
    *found = nullptr;
    ++holes_;
  } else {
    listeners_.erase(found);
  }
}

void StepListenerList::Compact() {
  std::erase(listeners_, nullptr);
  holes_ = 0;
}

}  // namespace engine
