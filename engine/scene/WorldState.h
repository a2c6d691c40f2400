#pragma once
// The run's own state that the engine does not know by type: one object of
// each class T that asks for it, made on first use and destroyed with the
// world, last made first. The layers above the engine keep their "static"
// game state here, so that it starts fresh with every world. Lookups go by a
// small index that each class gets once, never by name or hash.

#include <cstddef>
#include <vector>

namespace engine {

namespace detail {
// The next free index; each state class takes one, the first time it is used.
std::size_t NextStateIndex();

template <class T>
std::size_t StateIndexOf() {
  static const std::size_t index = NextStateIndex();
  return index;
}
}  // namespace detail

class WorldState;

namespace detail {
// The current world's store; null while no world exists.
WorldState* CurrentWorldState();
}  // namespace detail

class WorldState {
 public:
  WorldState() = default;
  WorldState(const WorldState&) = delete;
  WorldState& operator=(const WorldState&) = delete;
  ~WorldState() { Clear(); }

  // The world's T, default-constructed on first use.
  template <class T>
  T& Get() {
    const std::size_t index = detail::StateIndexOf<T>();
    if (index < entries_.size() && entries_[index].object) return *static_cast<T*>(entries_[index].object);
    return *static_cast<T*>(Make(index, new T(), [](void* object) { delete static_cast<T*>(object); }));
  }

  // Destroys every state, the last made first. A destructor that asks for a
  // state already gone gets a fresh one, which goes too.
  void Clear();

 private:
  struct Entry {
    void* object = nullptr;  // owned
    void (*destroy)(void*) = nullptr;
  };

  void* Make(std::size_t index, void* object, void (*destroy)(void*));

  std::vector<Entry> entries_;      // by state index
  std::vector<std::size_t> order_;  // indexes in the order they were made
};

}  // namespace engine
