#pragma once
// Every existing instance of a component class T in the current world, in
// construction order, for the few classes that are looked up as "the current
// one" (the main camera, the UI event dispatcher, the canvases) without
// walking the scene. T derives publicly from InstanceList<T>; its copies join
// the list too. Each world keeps its own lists; an instance joins the list of
// the world current when it is built (its own: see CurrentWorldScope).

#include "engine/scene/Component.h"
#include "engine/scene/WorldState.h"

#include <algorithm>
#include <vector>

namespace engine {

// Attached to an object of the current world, live, enabled and on an active
// object, whether or not its enable hook has run yet (so that it is found
// from the creation hooks of a scene being loaded).
bool IsEnabledInCurrentWorld(const Component& component);

template <class T>
class InstanceList {
 public:
  // Calls `visit(T&)` in construction order until it returns true; returns that instance.
  template <class F>
  static T* FindFirst(F&& visit) {
    if (Entries* entries = CurrentEntries()) {
      for (InstanceList* entry : entries->list) {
        T& instance = static_cast<T&>(*entry);
        if (visit(instance)) return &instance;
      }
    }
    return nullptr;
  }
  template <class F>
  static void ForEach(F&& visit) {
    if (Entries* entries = CurrentEntries()) {
      for (InstanceList* entry : entries->list) visit(static_cast<T&>(*entry));
    }
  }
  static std::size_t Count() {
    const Entries* entries = CurrentEntries();
    return entries ? entries->list.size() : 0;
  }

 protected:
  InstanceList() : entries_(CurrentEntries()) {
    if (entries_) entries_->list.push_back(this);
  }
  InstanceList(const InstanceList&) : InstanceList() {}
  InstanceList& operator=(const InstanceList&) { return *this; }
  ~InstanceList() {
    if (entries_) std::erase(entries_->list, this);
  }

 private:
  // A world's instances of T: the base pointers, cast to T only once built.
  struct Entries {
    Entries() = default;
    Entries(const Entries&) = delete;
    Entries& operator=(const Entries&) = delete;
    // An instance that outlives the world (one kept by another world) forgets the list.
    ~Entries() {
      for (InstanceList* entry : list) entry->entries_ = nullptr;
    }
    std::vector<InstanceList*> list;
  };

  static Entries* CurrentEntries() {
    WorldState* state = detail::CurrentWorldState();
    return state ? &state->Get<Entries>() : nullptr;
  }

  Entries* entries_;  // non-owning: the list this instance is in, none once its world is gone
};

}  // namespace engine
