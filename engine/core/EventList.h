#pragma once
// An event list: an ordered, configurable list of calls that level data fills
// and the code only invokes. Unlike an Event it is part of the component's
// data, so a copy of a template copies its calls; a call bound to an object
// holds it by Ref, so in a copy it points at the copied object, and it is
// skipped once its object is gone.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <functional>
#include <utility>

namespace engine {

template <class... Args>
class EventList {
 public:
  EventList() = default;
  EventList(const EventList& other) {
    for (const auto& call : other.calls_.Calls()) {
      if (!call.removed) calls_.Add(call.fn, {}, {});
    }
  }
  EventList& operator=(const EventList&) = delete;

  // A call with no target object.
  void AddListener(std::function<void(Args...)> call) { calls_.Add(std::move(call), {}, {}); }

  // A call on `target`, which it receives back; skipped once the target is destroyed.
  template <class T>
  void AddListener(T& target, std::function<void(T&, Args...)> call) {
    calls_.Add(
        [ref = Ref<T>(target), call = std::move(call)](Args... args) {
          if (T* object = ref.Get()) call(*object, args...);
        },
        {}, {});
  }

  void Invoke(Args... args) { calls_.Raise(args...); }
  std::size_t Count() const { return calls_.Count(); }
  bool Empty() const { return calls_.Count() == 0; }
  void Clear() { calls_.Clear(); }

 private:
  detail::CallList<Args...> calls_;
};

}  // namespace engine
