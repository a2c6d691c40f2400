#include "engine/scene/WorldState.h"

namespace engine {

namespace detail {
std::size_t NextStateIndex() {
  // A registry of state classes, like the type registry: it grows once per
  // class and holds nothing of any run.
  static std::size_t next = 0;
  return next++;
}
}  // namespace detail

void* WorldState::Make(std::size_t index, void* object, void (*destroy)(void*)) {
  if (index >= entries_.size()) entries_.resize(index + 1);
  entries_[index] = {object, destroy};
  order_.push_back(index);
  return object;
}

void WorldState::Clear() {
  while (!order_.empty()) {
    const std::size_t index = order_.back();
    order_.pop_back();
    const Entry entry = entries_[index];
    entries_[index] = {};
    entry.destroy(entry.object);
  }
}

}  // namespace engine
