#pragma once
// Ref<T>: the way to keep a scene object or component across frames. It reads
// as none once the object is destroyed, wherever it is stored. While a
// template hierarchy is being copied, a Ref copied into the new hierarchy
// that points inside the original is redirected to the matching copy.
// Reaching through a reference whose object is gone (-> or *) throws a
// DeadReferenceError; Get() and the comparison with none are for code that
// tests first.

#include "engine/core/DeadReferenceError.h"
#include "engine/core/Object.h"

#include <cstddef>
#include <type_traits>
#include <typeinfo>

namespace engine {

namespace detail {
Object* ResolveObject(ObjectId id);
ObjectId RemapCopiedId(ObjectId id);
}  // namespace detail

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : id_(object ? object->Id() : ObjectId{}) {}
  Ref(T& object) : id_(object.Id()) {}
  Ref(const Ref& other) : id_(detail::RemapCopiedId(other.id_)) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : id_(detail::RemapCopiedId(other.Id())) {}
  Ref& operator=(const Ref& other) = default;

  // The object, or null once destroyed.
  T* Get() const { return static_cast<T*>(detail::ResolveObject(id_)); }
  T* operator->() const { return &operator*(); }
  T& operator*() const {
    T* object = Get();
    if (!object) DeadReferenceError::Throw(KeyOf<std::remove_cv_t<T>>(), typeid(T), static_cast<bool>(id_));
    return *object;
  }
  explicit operator bool() const { return Get() != nullptr; }
  ObjectId Id() const { return id_; }
  void Reset() { id_ = {}; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.id_ == b.id_; }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

 private:
  ObjectId id_{};
};

// Checked downcast of a reference; none when the object is not a U.
template <class U, class T>
Ref<U> RefCast(const Ref<T>& ref) {
  return Ref<U>(dynamic_cast<U*>(ref.Get()));
}

}  // namespace engine
