#pragma once
// Multicast events, raised synchronously in subscription order.
// Raising is safe against handlers that subscribe (the new handler is first
// called on the next raise) or unsubscribe (itself or others) during the raise;
// nothing is allocated on raise. Handlers bound to a member function of an
// engine object are skipped once that object is destroyed.

#include "engine/core/Object.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
Object* ResolveObject(ObjectId id);

template <class T>
ObjectId TargetIdOf(const T& object) {
  if constexpr (std::is_base_of_v<Object, T>) {
    return object.Id();
  } else {
    return {};
  }
}

// Identity of a (object, member function) pair, for unsubscription by method.
struct MethodKey {
  const void* object = nullptr;
  std::array<unsigned char, 2 * sizeof(void*)> bytes{};
  bool set = false;
  friend bool operator==(const MethodKey&, const MethodKey&) = default;
};

template <class T, class M>
MethodKey MakeMethodKey(const T& object, M method) {
  static_assert(sizeof(M) <= 2 * sizeof(void*));
  MethodKey key;
  key.object = &object;
  std::memcpy(key.bytes.data(), &method, sizeof(M));
  key.set = true;
  return key;
}

// The handler storage shared by events and event lists.
template <class... Args>
class CallList {
 public:
  struct Call {
    std::function<void(Args...)> fn;
    ObjectId target{};  // when set, the call is skipped once the target is gone
    MethodKey method{};
    std::uint64_t id = 0;
    bool removed = false;
  };

  std::uint64_t Add(std::function<void(Args...)> fn, ObjectId target, MethodKey method) {
    const std::uint64_t id = ++nextId_;
    auto& destination = depth_ > 0 ? pending_ : calls_;
    destination.push_back(Call{std::move(fn), target, method, id, false});
    return id;
  }

  template <class Pred>
  bool RemoveFirst(Pred pred) {
    for (auto* list : {&calls_, &pending_}) {
      for (Call& call : *list) {
        if (!call.removed && pred(call)) {
          call.removed = true;
          Compact();
          return true;
        }
      }
    }
    return false;
  }

  void Clear() {
    for (Call& call : calls_) call.removed = true;
    for (Call& call : pending_) call.removed = true;
    Compact();
  }

  template <class... CallArgs>
  void Raise(CallArgs&&... args) {
    ++depth_;
    struct Exit {
      CallList* self;
      ~Exit() {
        if (--self->depth_ == 0) self->Compact();
      }
    } exit{this};
    for (std::size_t i = 0, count = calls_.size(); i < count; ++i) {
      if (calls_[i].removed) continue;
      if (calls_[i].target && !ResolveObject(calls_[i].target)) continue;
      calls_[i].fn(args...);
    }
  }

  std::size_t Count() const {
    std::size_t n = 0;
    for (const Call& call : calls_) n += !call.removed;
    for (const Call& call : pending_) n += !call.removed;
    return n;
  }

  const std::vector<Call>& Calls() const { return calls_; }

 private:
  void Compact() {
    if (depth_ > 0) return;
    std::erase_if(calls_, [](const Call& c) { return c.removed; });
    for (Call& call : pending_) {
      if (!call.removed) calls_.push_back(std::move(call));
    }
    pending_.clear();
  }

  std::vector<Call> calls_;
  std::vector<Call> pending_;  // subscribed during a raise
  std::uint64_t nextId_ = 0;
  int depth_ = 0;
};
}  // namespace detail

template <class... Args>
class Event;

// Ends one subscription. Move-only; a ScopedConnection also ends it when destroyed.
class Connection {
 public:
  Connection() = default;
  bool Connected() const { return !state_.expired() && disconnect_ != nullptr; }
  void Disconnect() {
    if (auto state = state_.lock(); state && disconnect_) disconnect_(state.get(), id_);
    state_.reset();
  }

 private:
  template <class... Args>
  friend class Event;
  std::weak_ptr<void> state_;
  void (*disconnect_)(void*, std::uint64_t) = nullptr;
  std::uint64_t id_ = 0;
};

class ScopedConnection {
 public:
  ScopedConnection() = default;
  ScopedConnection(Connection connection) : connection_(std::move(connection)) {}
  ScopedConnection(ScopedConnection&&) noexcept = default;
  ScopedConnection& operator=(ScopedConnection&& other) noexcept {
    if (this != &other) {
      connection_.Disconnect();
      connection_ = std::move(other.connection_);
    }
    return *this;
  }
  // Copies of a component hold no subscriptions of their own.
  ScopedConnection(const ScopedConnection&) {}
  ScopedConnection& operator=(const ScopedConnection&) = delete;
  ~ScopedConnection() { connection_.Disconnect(); }
  void Disconnect() { connection_.Disconnect(); }

 private:
  Connection connection_;
};

template <class... Args>
class Event {
 public:
  Event() : state_(std::make_shared<detail::CallList<Args...>>()) {}
  // A copied component starts with no subscribers: subscriptions belong to the original.
  Event(const Event&) : Event() {}
  Event& operator=(const Event&) = delete;

  Connection Subscribe(std::function<void(Args...)> handler) { return Connect(std::move(handler), {}, {}); }

  // Subscribes a member function; the call is skipped once `object` is destroyed.
  template <class T>
  Connection Subscribe(T& object, void (T::*method)(Args...)) {
    return Connect([&object, method](Args... args) { (object.*method)(args...); }, detail::TargetIdOf(object),
                   detail::MakeMethodKey(object, method));
  }

  // Removes the first subscription of `method` on `object`; false when there is none.
  template <class T>
  bool Unsubscribe(T& object, void (T::*method)(Args...)) {
    const auto key = detail::MakeMethodKey(object, method);
    return state_->RemoveFirst([&](const auto& call) { return call.method == key; });
  }

  void Unsubscribe(Connection& connection) { connection.Disconnect(); }

  template <class... CallArgs>
  void Raise(CallArgs&&... args) {
    // Keeps the handler list alive if a handler destroys the event's owner.
    const auto keep = state_;
    keep->Raise(std::forward<CallArgs>(args)...);
  }

  bool HasHandlers() const { return state_->Count() > 0; }
  std::size_t HandlerCount() const { return state_->Count(); }
  void Clear() { state_->Clear(); }

 private:
  Connection Connect(std::function<void(Args...)> fn, ObjectId target, detail::MethodKey key) {
    Connection connection;
    connection.id_ = state_->Add(std::move(fn), target, key);
    connection.state_ = state_;
    connection.disconnect_ = [](void* state, std::uint64_t id) {
      static_cast<detail::CallList<Args...>*>(state)->RemoveFirst([id](const auto& call) { return call.id == id; });
    };
    return connection;
  }

  std::shared_ptr<detail::CallList<Args...>> state_;
};

}  // namespace engine
