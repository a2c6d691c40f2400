#pragma once
// How a class declares the fields files hold, once, beside the class. In the
// header, a public static member:
//   static void DeclareFields(engine::FieldDeclaration<LifeComponent>& fields);
// in the source file, after its AF_REGISTER_TYPE:
//   AF_REGISTER_FIELDS(LifeComponent, EntityComponent);
//   void LifeComponent::DeclareFields(engine::FieldDeclaration<LifeComponent>& fields) {
//     fields.Add("health", &LifeComponent::health).Range(0.0, 100000.0);
//     fields.Add("timeToDestroyAfterDeath", &LifeComponent::timeToDestroyAfterDeath).ShowWhen("destroyOnDeath", true);
//   }
// The base's fields come first; AF_REGISTER_NO_FIELDS makes a class with no
// fields of its own loadable. See docs/level-files.md.

#include "engine/scene/SceneObject.h"
#include "engine/serialization/FieldRegistry.h"
#include "engine/serialization/ValueCodec.h"

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

template <class T>
class FieldDeclaration {
 public:
  // Editor settings of the field just added.
  class Options {
   public:
    Options(std::vector<FieldInfo>& fields, std::size_t index) : fields_(fields), index_(index) {}
    // The editor keeps the number in [min, max]; a file's value outside is clamped, with a warning.
    Options& Range(double min, double max) {
      fields_[index_].range = FieldRange{min, max};
      return *this;
    }
    // The editor shows the field only while `sourceField` holds `value` (with `inverse`, while it does not).
    template <class V>
    Options& ShowWhen(std::string sourceField, V value, bool inverse = false, bool hideInInspector = true) {
      WriteContext unused;
      fields_[index_].condition = DisplayCondition{
          std::move(sourceField), ValueCodec<std::decay_t<V>>::Write(value, unused), inverse, hideInInspector};
      return *this;
    }
    Options& ShowWhen(std::string sourceField, const char* value, bool inverse = false, bool hideInInspector = true) {
      return ShowWhen(std::move(sourceField), std::string(value), inverse, hideInInspector);
    }

   private:
    std::vector<FieldInfo>& fields_;
    std::size_t index_;
  };

  explicit FieldDeclaration(std::vector<FieldInfo>& fields) : fields_(fields) {}

  template <class V>
  Options Add(std::string_view name, V T::*member) {
    using Codec = ValueCodec<V>;
    return Push(FieldInfo{std::string(name),
                          &Codec::Type(),
                          {},
                          {},
                          [member](const void* owner, WriteContext& context) {
                            return Codec::Write(static_cast<const T*>(owner)->*member, context);
                          },
                          &Codec::Check,
                          [member](void* owner, const Json& value, ReadContext& context) {
                            Codec::Read(value, static_cast<T*>(owner)->*member, context);
                          }});
  }

  // A field behind an accessor pair, for state a class keeps private.
  template <class G, class S>
  Options Add(std::string_view name, G (T::*get)() const, void (T::*set)(S)) {
    using V = std::remove_cvref_t<G>;
    using Codec = ValueCodec<V>;
    return Push(FieldInfo{std::string(name),
                          &Codec::Type(),
                          {},
                          {},
                          [get](const void* owner, WriteContext& context) {
                            return Codec::Write((static_cast<const T*>(owner)->*get)(), context);
                          },
                          &Codec::Check,
                          [get, set](void* owner, const Json& value, ReadContext& context) {
                            V read = (static_cast<T*>(owner)->*get)();
                            Codec::Read(value, read, context);
                            (static_cast<T*>(owner)->*set)(std::move(read));
                          }});
  }

 private:
  Options Push(FieldInfo field) {
    fields_.push_back(std::move(field));
    return Options(fields_, fields_.size() - 1);
  }

  std::vector<FieldInfo>& fields_;
};

namespace detail {

template <class T, class Base, bool DeclaresFields>
struct FieldRegistration {
  FieldRegistration() {
    SerializedType type;
    type.key = KeyOf<T>();
    type.info = &typeid(T);
    if constexpr (!std::is_void_v<Base>) {
      type.base = KeyOf<Base>();
      type.toBase = [](void* object) -> void* { return static_cast<Base*>(static_cast<T*>(object)); };
    }
    if constexpr (DeclaresFields) {
      FieldDeclaration<T> declaration(type.fields);
      T::DeclareFields(declaration);
    }
    constexpr bool creatable = !std::is_abstract_v<T> && std::is_default_constructible_v<T>;
    if constexpr (std::is_base_of_v<Component, T>) {
      type.isComponent = true;
      type.asComponent = [](void* object) -> Component* { return static_cast<T*>(object); };
      if constexpr (creatable) {
        type.addComponent = [](SceneObject& owner) -> void* { return &owner.AddComponent<T>(); };
      }
    } else if constexpr (creatable) {
      type.createRecord = []() -> void* { return new T(); };
      type.destroyRecord = [](void* record) { delete static_cast<T*>(record); };
    }
    FieldRegistry::Register(std::move(type));
  }
};

}  // namespace detail

}  // namespace engine

// Registers the fields `Type::DeclareFields` declares, after those of `Base`
// (void for a record without a base).
#define AF_REGISTER_FIELDS(Type, Base) \
  static const ::engine::detail::FieldRegistration<Type, Base, true> AF_TYPE_CONCAT(afFieldRegistration_, __LINE__) {}
// A class with no fields of its own, loadable with those of `Base`.
#define AF_REGISTER_NO_FIELDS(Type, Base) \
  static const ::engine::detail::FieldRegistration<Type, Base, false> AF_TYPE_CONCAT(afFieldRegistration_, __LINE__) {}
