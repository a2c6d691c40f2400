#pragma once
// An event list: an ordered, configurable list of calls that level data fills
// and the code only invokes. Unlike an Event it is part of the component's
// data, so a copy of a template copies its calls; a call bound to an object
// holds it by Ref, so in a copy it points at the copied object, and it is
// skipped once its object is gone. Calls that name a registered method
// (AddPersistentCall) are also kept as data, so that level files can hold them.

#include "engine/core/Event.h"
#include "engine/core/MethodRegistry.h"
#include "engine/core/PersistentCall.h"
#include "engine/core/Ref.h"

#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class EventList {
 public:
  EventList() = default;
  EventList(const EventList& other) : persistent_(other.persistent_) {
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

  // A call of `call.method` on `call.target` with its fixed argument, in
  // order with the other calls; the invocation's own arguments are not passed.
  // Skipped once the target (or an object argument) is gone.
  void AddPersistentCall(PersistentCall call) {
    calls_.Add(
        [call](Args...) {
          if (Object* target = call.target.Get()) call.method->invoke(*target, call.argument);
        },
        {}, {});
    persistent_.push_back(std::move(call));
  }
  const std::vector<PersistentCall>& PersistentCalls() const { return persistent_; }
  // Calls added in code, which no level file can hold.
  std::size_t CodeCallCount() const { return calls_.Count() - persistent_.size(); }

  void Invoke(Args... args) { calls_.Raise(args...); }
  std::size_t Count() const { return calls_.Count(); }
  bool Empty() const { return calls_.Count() == 0; }
  void Clear() {
    calls_.Clear();
    persistent_.clear();
  }

 private:
  detail::CallList<Args...> calls_;
  std::vector<PersistentCall> persistent_;
};

}  // namespace engine
