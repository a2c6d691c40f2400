#pragma once
// Every existing instance of a component class T in construction order, for
// the few classes that are looked up as "the current one" (the main camera,
// the UI event dispatcher, the canvases) without walking the scene. T derives
// publicly from InstanceList<T>; its copies join the list too.

#include "engine/scene/Component.h"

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
    for (InstanceList* entry : Entries()) {
      T& instance = static_cast<T&>(*entry);
      if (visit(instance)) return &instance;
    }
    return nullptr;
  }
  template <class F>
  static void ForEach(F&& visit) {
    for (InstanceList* entry : Entries()) visit(static_cast<T&>(*entry));
  }
  static std::size_t Count() { return Entries().size(); }

 protected:
  InstanceList() { Entries().push_back(this); }
  InstanceList(const InstanceList&) : InstanceList() {}
  InstanceList& operator=(const InstanceList&) { return *this; }
  ~InstanceList() { std::erase(Entries(), this); }

 private:
  // The base pointers; the cast to T happens only once the instance is built.
  static std::vector<InstanceList*>& Entries() {
    static std::vector<InstanceList*> entries;
    return entries;
  }
};

}  // namespace engine
