#pragma once
// The physics world's step listeners in registration order. A walk survives
// change: a listener added during it is first called by the next walk, one
// removed during it is not called again; the holes are closed after the walk.

#include "engine/physics/PhysicsStepListener.h"

#include <cstddef>
#include <vector>

namespace engine {

class StepListenerList {
 public:
  // Each listener is in the list at most once; adding it again does nothing.
  void Add(PhysicsStepListener& listener);
  void Remove(PhysicsStepListener& listener);
  // Calls every listener; `call(listener)` does the calling (and its guarding).
  template <class F>
  void ForEach(F&& call);
  std::size_t Count() const { return listeners_.size() - holes_; }

 private:
  void Compact();

  std::vector<PhysicsStepListener*> listeners_;  // non-owning; null where one was removed
  std::size_t holes_ = 0;
  int walking_ = 0;
};

template <class F>
void StepListenerList::ForEach(F&& call) {
  ++walking_;
  for (std::size_t i = 0, count = listeners_.size(); i < count; ++i) {
    if (PhysicsStepListener* listener = listeners_[i]) call(*listener);
  }
  --walking_;
  if (walking_ == 0 && holes_ > 0) Compact();
}

}  // namespace engine
