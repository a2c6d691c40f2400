#pragma once
// Base of every behaviour attached to a scene object. The world calls the
// hooks below at fixed points of the frame (see docs/architecture.md).

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "engine/core/TypeRegistry.h"

#include <concepts>
#include <cstdint>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace engine {

class SceneObject;
class StateHasher;
class Transform;
class Collider;
struct Collision;
struct PointerEvent;

// The per-tick phases a component takes part in; read when it is enabled.
enum class UpdatePhase : std::uint8_t { None = 0, Frame = 1, Fixed = 2, Late = 4 };

// The contact hooks a component's class overrides: only those are called.
enum class ContactHook : std::uint8_t {
  None = 0,
  TriggerEnter = 1,
  TriggerStay = 2,
  TriggerExit = 4,
  CollisionEnter = 8,
  CollisionStay = 16,
  CollisionExit = 32,
};

// Both are sets of one-bit flags.
template <class Flags>
concept ComponentFlags = std::same_as<Flags, UpdatePhase> || std::same_as<Flags, ContactHook>;

template <ComponentFlags Flags>
constexpr Flags operator|(Flags a, Flags b) {
  return static_cast<Flags>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
template <ComponentFlags Flags>
constexpr bool HasFlag(Flags set, Flags flag) {
  return (static_cast<std::uint8_t>(set) & static_cast<std::uint8_t>(flag)) != 0;
}

class Component;

// What the world knows of a component's concrete class without RTTI lookups.
struct ComponentType {
  TypeKey key = nullptr;
  const std::type_info* info = nullptr;
  Component* (*clone)(const Component&) = nullptr;  // null when the class cannot be copied
  ContactHook contactHooks = ContactHook::None;
};

template <class T>
const ComponentType& ComponentTypeOf();

class Component : public Object {
 public:
  Component() = default;
  Component(const Component& other) : Object(other), enabled_(other.enabled_) {}
  ~Component() override = default;

  SceneObject& Owner() const { return *owner_; }
  Transform& GetTransform() const;
  const std::string& Name() const;
  // "Name (Full.Class.Name)", the text form used in log messages.
  std::string ToString() const;
  const ComponentType& Type() const { return *type_; }
  // The dotted full name when registered, else the compiler's class name.
  std::string TypeName() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const { return enabledState_; }

  template <class T>
  T* GetComponent() const;

  // Starts a routine owned by this component: it runs at once up to its first
  // wait. Refused (none returned, error logged) on an inactive object.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  // Creation hook: once, when the object is first active in a scene.
  virtual void Awake() {}
  virtual void OnEnable() {}
  // First-enable hook: once, before the first update phase after the first enable.
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnCollisionStay(const Collision& /*collision*/) {}
  virtual void OnCollisionExit(const Collision& /*collision*/) {}
  // A particle of `other`'s particle system hit this object (or this system hit `other`).
  virtual void OnParticleCollision(SceneObject& /*other*/) {}
  virtual void OnPointerDown(const PointerEvent& /*event*/) {}

  // Which update hooks the world should call. Read at every enable.
  virtual UpdatePhase Phases() const { return UpdatePhase::None; }

  // Adds what of this component a replay must reproduce to the world's state
  // hash (see World::StateHash); most components add nothing.
  virtual void HashState(StateHasher& /*hasher*/) const {}

 private:
  friend class World;
  friend class SceneObject;
  friend class RoutineScheduler;

  SceneObject* owner_ = nullptr;  // non-owning; the world owns both
  const ComponentType* type_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enabledState_ = false;  // OnEnable called and OnDisable not since
  bool started_ = false;
  bool startQueued_ = false;
  std::int32_t phaseSlot_[3] = {-1, -1, -1};
  std::int32_t routineCount_ = 0;
};

namespace detail {
template <class T>
constexpr auto CloneFunction() -> Component* (*)(const Component&) {
  if constexpr (std::is_copy_constructible_v<T>) {
    return [](const Component& c) -> Component* { return new T(static_cast<const T&>(c)); };
  } else {
    return nullptr;
  }
}

// A hook counts as overridden unless naming it through T finds Component's
// own: an override that T makes private or overloads cannot be named here,
// and is heard rather than missed.
template <class T>
constexpr ContactHook ContactHooksOf() {
  using TriggerHook = void (Component::*)(Collider&);
  using CollisionHook = void (Component::*)(const Collision&);
  const auto unless = [](bool inherited, ContactHook hook) { return inherited ? ContactHook::None : hook; };
  return unless(requires { { &T::OnTriggerEnter } -> std::same_as<TriggerHook>; }, ContactHook::TriggerEnter) |
         unless(requires { { &T::OnTriggerStay } -> std::same_as<TriggerHook>; }, ContactHook::TriggerStay) |
         unless(requires { { &T::OnTriggerExit } -> std::same_as<TriggerHook>; }, ContactHook::TriggerExit) |
         unless(requires { { &T::OnCollisionEnter } -> std::same_as<CollisionHook>; }, ContactHook::CollisionEnter) |
         unless(requires { { &T::OnCollisionStay } -> std::same_as<CollisionHook>; }, ContactHook::CollisionStay) |
         unless(requires { { &T::OnCollisionExit } -> std::same_as<CollisionHook>; }, ContactHook::CollisionExit);
}
}  // namespace detail

template <class T>
const ComponentType& ComponentTypeOf() {
  static const ComponentType type{KeyOf<T>(), &typeid(T), detail::CloneFunction<T>(),
                                  detail::ContactHooksOf<T>()};
  return type;
}

}  // namespace engine
