/*
 * Chooses a codec for each field type at compile time through specialisations of ValueCodec, each
 * offering the same four static calls: Type, Write, Check and Read. A type built from others hands
 * its parts to their own codecs, so a vector of optional references passes through the vector,
 * optional and Ref codecs in turn, with one context going down through them. Work that needs no
 * template parameter goes to the detail functions, which take a TypeKey or an untyped pointer
 * instead. Type returns a reference to a function static, so another type may keep a pointer to
 * it.
 */
#pragma once
// How each C++ value type of a serialised field is written to JSON, checked
// and read back. The unspecialised codec is the record one: a class with
// declared fields (see FieldDeclaration.h). Checking needs no object and
// reports every fault; reading follows a clean check and cannot fail.

#include "engine/core/EventList.h"
#include "engine/core/Math.h"
#include "engine/core/MethodRegistry.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/serialization/EnumNames.h"
#include "engine/serialization/FieldRegistry.h"
#include "engine/serialization/Json.h"
#include "engine/serialization/ReadContext.h"
#include "engine/serialization/ValueType.h"
#include "engine/serialization/WriteContext.h"

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

namespace detail {
// Floats are written in their shortest exact form (0.1, not 0.10000000149011612);
// the non-finite ones, which JSON lacks, as "Infinity", "-Infinity" and "NaN".
Json WriteFloat(float value);
// Integers count as numbers here, so 3 is good for a float field.
bool IsFloatValue(const Json& value);
// Needs a value that IsFloatValue accepts; a string is taken to be one of the three names.
float ReadFloat(const Json& value);
// `what` names the expected value in messages and has no part in the test.
bool CheckFloats(const Json& value, std::size_t count, const char* what, ReadContext& context);
// The class an id names, for messages.
std::string DescribeId(TypeKey type);
// `wantsObject` asks for a scene object; otherwise `wanted` is the class the id must have, or null
// for any class.
bool CheckLocalId(const Json& value, TypeKey wanted, bool wantsObject, ReadContext& context);
// Gives null for a JSON null; other values must have passed CheckLocalId.
Object* ReadLocalId(const Json& value, ReadContext& context);
Json WriteLocalId(ObjectId id, WriteContext& context);
bool CheckCalls(const Json& value, ReadContext& context);
// Adds to `out` without clearing it; `value` must have passed CheckCalls.
void ReadCalls(const Json& value, ReadContext& context, std::vector<PersistentCall>& out);
// `codeCalls` counts calls that have no written form and leads only to a warning.
Json WriteCalls(const std::vector<PersistentCall>& calls, std::size_t codeCalls, WriteContext& context);
// Shared records (std::shared_ptr) are written once, with a "$id", and
// wherever else they are held as {"$ref": id}, so that sharing survives a file.
bool CheckTyped(const Json& value, TypeKey base, bool shared, ReadContext& context);
// A new record of the class "$type" names, as its base `base`.
void* ReadTyped(const Json& value, TypeKey base, ReadContext& context);
// The shared record `value` names (new, or one read before), as its base `base`.
std::shared_ptr<void> ReadShared(const Json& value, TypeKey base, ReadContext& context);
// `mostDerived` and `type` must describe the whole object, not the base through which it is held.
Json WriteTyped(const void* mostDerived, const std::type_info& type, bool shared, WriteContext& context);
bool CheckRecord(const Json& value, TypeKey key, ReadContext& context);
// `object` must point to an object of exactly the class of `key`, since the untyped pointer
// carries no class of its own.
Json WriteRecord(const void* object, TypeKey key, WriteContext& context);
}  // namespace detail

// Records: classes with declared fields.
template <class T>
struct ValueCodec {
  // All records share one kind, so the key is what tells one class from another.
  static const ValueType& Type() {
    static const ValueType type{ValueKind::Record, KeyOf<T>()};
    return type;
  }
  static Json Write(const T& value, WriteContext& context) { return detail::WriteRecord(&value, KeyOf<T>(), context); }
  static bool Check(const Json& value, ReadContext& context) { return detail::CheckRecord(value, KeyOf<T>(), context); }
  // Fills an existing object in place, so the caller supplies a constructed T.
  static void Read(const Json& value, T& out, ReadContext& context) {
    FieldRegistry::ReadFields(KeyOf<T>(), &out, value, context);
  }
};

// Only true and false are accepted; the numbers 0 and 1 are errors.
template <>
struct ValueCodec<bool> {
  static const ValueType& Type() {
    static const ValueType type{ValueKind::Bool};
    return type;
  }
  static Json Write(bool value, WriteContext&) { return value; }
  static bool Check(const Json& value, ReadContext& context) {
    return value.is_boolean() || context.Error("expected true or false");
  }
  static void Read(const Json& value, bool& out, ReadContext&) { out = value.get<bool>(); }
};

// bool is shut out by name because std::is_integral_v holds for it too.
template <class T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) struct ValueCodec<T> {
  static const ValueType& Type() {
    static const ValueType type{ValueKind::Int, nullptr, nullptr, std::is_unsigned_v<T>};
    return type;
  }
  static Json Write(T value, WriteContext&) { return value; }
  static bool Check(const Json& value, ReadContext& context) {
    if (!value.is_number_integer()) return context.Error("expected an integer");
    // The parser keeps non-negative integers as unsigned and negative ones as signed, so each
    // branch compares without mixing signs. For an unsigned char, 200 passes as 200 <= 255 and -1
    // fails as -1 >= 0; for a signed char, 200 fails against 127 and -129 against -128. The second
    // branch skips the upper bound for unsigned types, as the largest 64-bit unsigned value would
    // turn negative when cast to long long.
    const bool fits =
        value.is_number_unsigned()
            ? value.get<unsigned long long>() <= static_cast<unsigned long long>(std::numeric_limits<T>::max())
            : value.get<long long>() >= static_cast<long long>(std::numeric_limits<T>::min()) &&
                  (std::is_unsigned_v<T> ||
                   value.get<long long>() <= static_cast<long long>(std::numeric_limits<T>::max()));
    return fits || context.Error("integer " + value.dump() + " does not fit the field");
  }
  static void Read(const Json& value, T& out, ReadContext&) { out = value.get<T>(); }
};

template <class T>
requires std::is_floating_point_v<T>
struct ValueCodec<T> {
  static const ValueType& Type() {
    static const ValueType type{ValueKind::Float};
    return type;
  }
  // Wider types go through float as well and keep only its precision: a double of 16777217 is
  // written as 16777216.
  static Json Write(T value, WriteContext&) { return detail::WriteFloat(static_cast<float>(value)); }
  static bool Check(const Json& value, ReadContext& context) {
    return detail::IsFloatValue(value) || context.Error("expected a number");
  }
  static void Read(const Json& value, T& out, ReadContext&) { out = static_cast<T>(detail::ReadFloat(value)); }
};

template <>
struct ValueCodec<std::string> {
  static const ValueType& Type() {
    static const ValueType type{ValueKind::String};
    return type;
  }
  static Json Write(const std::string& value, WriteContext&) { return value; }
  static bool Check(const Json& value, ReadContext& context) {
    return value.is_string() || context.Error("expected a string");
  }
  static void Read(const Json& value, std::string& out, ReadContext&) { out = value.get<std::string>(); }
};

template <class E>
requires std::is_enum_v<E>
struct ValueCodec<E> {
  // Widens the values to long long, so that enums of different underlying types share one list
  // form in ValueType. The list is built on first use and keeps the order of EnumNames.
  static const std::vector<EnumMember>& Members() {
    static const std::vector<EnumMember> members = [] {
      std::vector<EnumMember> list;
      for (const auto& [value, name] : EnumNames<E>::members) list.push_back({static_cast<long long>(value), name});
      return list;
    }();
    return members;
  }
  static const ValueType& Type() {
    static const ValueType type{ValueKind::Enum, KeyOf<E>(), nullptr, false, Members()};
    return type;
  }
  // When two names share a value, the first in EnumNames is written. A value without a name, say
  // 7, becomes the number 7, which Check and Read accept, so it survives the file.
  static Json Write(E value, WriteContext& context) {
    for (const auto& [member, name] : EnumNames<E>::members) {
      if (member == value) return std::string(name);
    }
    context.Warning("value " + std::to_string(static_cast<long long>(value)) + " has no name; written as a number");
    return static_cast<long long>(value);
  }
  static bool Check(const Json& value, ReadContext& context) {
    if (value.is_string()) {
      for (const auto& [member, name] : EnumNames<E>::members) {
        if (name == value.get<std::string>()) return true;
      }
      std::string known;
      // The separator goes before each name but the first, giving a list such as "A, B, C".
      for (const auto& [member, name] : EnumNames<E>::members) known += (known.empty() ? "" : ", ") + std::string(name);
      return context.Error("unknown member \"" + value.get<std::string>() + "\" (one of " + known + ")");
    }
    return value.is_number_integer() || context.Error("expected the name of a member");
  }
  static void Read(const Json& value, E& out, ReadContext&) {
    // A number is cast as it stands, without asking whether a member has that value; this is the
    // way back for the numbers Write falls back to.
    if (value.is_number_integer()) {
      out = static_cast<E>(value.get<long long>());
      return;
    }
    // Check has proved that a name matches, so `out` is set by the end of the loop.
    for (const auto& [member, name] : EnumNames<E>::members) {
      if (name == value.get<std::string>()) out = member;
    }
  }
};

// Vectors, quaternions and colours: arrays of their numbers.
template <class T, ValueKind Kind, std::size_t Count>
struct FloatArrayCodec {
  static const ValueType& Type() {
    static const ValueType type{Kind};
    return type;
  }
  // Gives the address of the first number, and callers index on from there up to Count, so T must
  // keep its numbers one after another in memory. Color is entered by its member r, the other
  // types by their index operator.
  static float* Data(T& value) {
    if constexpr (std::is_same_v<T, Color>)
      return &value.r;
    else
      return &value[0];
  }
  // The const is cast away only to reach the overload above; the result is const again and nothing
  // is written through it.
  static const float* Data(const T& value) { return Data(const_cast<T&>(value)); }
  static Json Write(const T& value, WriteContext&) {
    Json array = Json::array();
    for (std::size_t i = 0; i < Count; ++i) array.push_back(detail::WriteFloat(Data(value)[i]));
    return array;
  }
  static bool Check(const Json& value, ReadContext& context) {
    return detail::CheckFloats(value, Count, ValueKindName(Kind), context);
  }
  static void Read(const Json& value, T& out, ReadContext&) {
    // The bound is Count and not the array's size; Check has made sure they are equal.
    for (std::size_t i = 0; i < Count; ++i) Data(out)[i] = detail::ReadFloat(value[i]);
  }
};

template <>
struct ValueCodec<Vector2> : FloatArrayCodec<Vector2, ValueKind::Vector2, 2> {};
template <>
struct ValueCodec<Vector3> : FloatArrayCodec<Vector3, ValueKind::Vector3, 3> {};
template <>
struct ValueCodec<Vector4> : FloatArrayCodec<Vector4, ValueKind::Vector4, 4> {};
template <>
struct ValueCodec<Color> : FloatArrayCodec<Color, ValueKind::Color, 4> {};

// [x, y, z, w], whatever order GLM keeps them in.
template <>
struct ValueCodec<Quaternion> {
  static const ValueType& Type() {
    static const ValueType type{ValueKind::Quaternion};
    return type;
  }
  static Json Write(const Quaternion& value, WriteContext&) {
    // The members are taken by name, so the identity rotation is written with its 1 last, as 0, 0,
    // 0, 1.
    return Json::array({detail::WriteFloat(value.x), detail::WriteFloat(value.y), detail::WriteFloat(value.z),
                        detail::WriteFloat(value.w)});
  }
  static bool Check(const Json& value, ReadContext& context) {
    return detail::CheckFloats(value, 4, "quaternion [x, y, z, w]", context);
  }
  static void Read(const Json& value, Quaternion& out, ReadContext&) {
    out.x = detail::ReadFloat(value[0]);
    out.y = detail::ReadFloat(value[1]);
    out.z = detail::ReadFloat(value[2]);
    out.w = detail::ReadFloat(value[3]);
  }
};

// References to scene objects and components of the same file, by local id
// (a transform by its object's id), as Ref<T> or as a plain pointer.
template <class T>
struct ReferenceCodec {
  // Sorts the reference into one of the two kinds that Type reports. Object counts as a scene
  // object reference here, although components derive from it too.
  static constexpr bool kObject =
      std::is_same_v<T, SceneObject> || std::is_same_v<T, Object> || std::is_same_v<T, Transform>;
  static const ValueType& Type() {
    static const ValueType type{kObject ? ValueKind::ObjectRef : ValueKind::ComponentRef, KeyOf<T>()};
    return type;
  }
  // A transform is stored under its owner's id, so Read has to take the same way back through the
  // owner.
  static Json Write(T* value, WriteContext& context) {
    if (!value) return nullptr;
    if constexpr (std::is_same_v<T, Transform>)
      return detail::WriteLocalId(value->Owner().Id(), context);
    else
      return detail::WriteLocalId(value->Id(), context);
  }
  static bool Check(const Json& value, ReadContext& context) {
    if constexpr (std::is_same_v<T, Object> || std::is_same_v<T, Transform>) {
      return detail::CheckLocalId(value, nullptr, true, context);
    } else {
      return detail::CheckLocalId(value, KeyOf<T>(), kObject, context);
    }
  }
  static T* Read(const Json& value, ReadContext& context) {
    Object* object = detail::ReadLocalId(value, context);
    if constexpr (std::is_same_v<T, Transform>) {
      // The id leads to the owning scene object, and the transform is fetched from that. Null
      // stays null through the cast and the test.
      auto* owner = dynamic_cast<SceneObject*>(object);
      return owner ? &owner->GetTransform() : nullptr;
    } else {
      // The cast narrows the untyped result of the id lookup to the field's class and passes null
      // on as null.
      return dynamic_cast<T*>(object);
    }
  }
};

template <class T>
struct ValueCodec<Ref<T>> {
  static const ValueType& Type() { return ReferenceCodec<T>::Type(); }
  static Json Write(const Ref<T>& value, WriteContext& context) {
    // A reference whose Get gives null is written as null, like an empty pointer.
    return ReferenceCodec<T>::Write(value.Get(), context);
  }
  static bool Check(const Json& value, ReadContext& context) { return ReferenceCodec<T>::Check(value, context); }
  static void Read(const Json& value, Ref<T>& out, ReadContext& context) {
    out = Ref<T>(ReferenceCodec<T>::Read(value, context));
  }
};

// The constraint is needed because the id comes from the object itself. The JSON is the same as
// for Ref<T>, so a field can change between the two forms without changing its files.
template <class T>
requires std::is_base_of_v<Object, T>
struct ValueCodec<T*> {
  static const ValueType& Type() { return ReferenceCodec<T>::Type(); }
  static Json Write(T* value, WriteContext& context) { return ReferenceCodec<T>::Write(value, context); }
  static bool Check(const Json& value, ReadContext& context) { return ReferenceCodec<T>::Check(value, context); }
  static void Read(const Json& value, T*& out, ReadContext& context) { out = ReferenceCodec<T>::Read(value, context); }
};

template <class... Args>
struct ValueCodec<EventList<Args...>> {
  static const ValueType& Type() {
    static const ValueType type{ValueKind::EventList};
    return type;
  }
  static Json Write(const EventList<Args...>& value, WriteContext& context) {
    return detail::WriteCalls(value.PersistentCalls(), value.CodeCallCount(), context);
  }
  static bool Check(const Json& value, ReadContext& context) { return detail::CheckCalls(value, context); }
  // The calls are collected first and then moved over one by one, in file order, behind those
  // `out` already holds.
  static void Read(const Json& value, EventList<Args...>& out, ReadContext& context) {
    std::vector<PersistentCall> calls;
    detail::ReadCalls(value, context, calls);
    for (PersistentCall& call : calls) out.AddPersistentCall(std::move(call));
  }
};

template <class V>
struct ValueCodec<std::vector<V>> {
  static const ValueType& Type() {
    // The third value points to the element's own type, so nesting is described level by level: a
    // vector of vectors of int is a List, of a List, of an Int.
    static const ValueType type{ValueKind::List, nullptr, &ValueCodec<V>::Type()};
    return type;
  }
  static Json Write(const std::vector<V>& value, WriteContext& context) {
    Json array = Json::array();
    for (std::size_t i = 0; i < value.size(); ++i) {
      // The step covers one element only, so a warning raised while writing it can be placed at
      // its index.
      const WriteContext::Step step(context, i);
      array.push_back(ValueCodec<V>::Write(value[i], context));
    }
    return array;
  }
  static bool Check(const Json& value, ReadContext& context) {
    if (!value.is_array()) return context.Error("expected a list");
    bool clean = true;
    for (std::size_t i = 0; i < value.size(); ++i) {
      const ReadContext::Step step(context, i);
      // The element's check stands on the left so that it runs even after a fault; with faults at
      // indices 0 and 2, both are reported.
      clean = ValueCodec<V>::Check(value[i], context) && clean;
    }
    return clean;
  }
  // Builds the new list aside and replaces `out` as a whole, so old elements do not linger: a list
  // of five that reads [1, 2] ends with two. V needs a default constructor, as each element is
  // made empty and then filled.
  static void Read(const Json& value, std::vector<V>& out, ReadContext& context) {
    std::vector<V> read;
    read.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
      const ReadContext::Step step(context, i);
      V element{};
      ValueCodec<V>::Read(value[i], element, context);
      read.push_back(std::move(element));
    }
    out = std::move(read);
  }
};

// An optional value: null for none.
template <class V>
struct ValueCodec<std::optional<V>> {
  // Reports the type of V itself, so the type alone does not tell that null is allowed.
  static const ValueType& Type() { return ValueCodec<V>::Type(); }
  static Json Write(const std::optional<V>& value, WriteContext& context) {
    return value ? ValueCodec<V>::Write(*value, context) : Json(nullptr);
  }
  // Null is accepted before the check of V sees it, so an optional int takes null although the int
  // codec refuses it.
  static bool Check(const Json& value, ReadContext& context) {
    return value.is_null() || ValueCodec<V>::Check(value, context);
  }
  static void Read(const Json& value, std::optional<V>& out, ReadContext& context) {
    if (value.is_null()) {
      out.reset();
      return;
    }
    // The value is read into a fresh V, so nothing from an earlier value of `out` mixes with it.
    V read{};
    ValueCodec<V>::Read(value, read, context);
    out = std::move(read);
  }
};

// Polymorphic records, held by pointer: null, or the fields of the class
// "$type" names (the base or a class derived from it).
template <class P, class T>
struct TypedRecordCodec {
  // P is one of the two smart pointers to T; this flag decides whether "$id" and "$ref" are
  // written and accepted.
  static constexpr bool kShared = std::is_same_v<P, std::shared_ptr<T>>;
  static const ValueType& Type() {
    static const ValueType type{ValueKind::Pointer, KeyOf<T>()};
    return type;
  }
  static Json Write(const P& value, WriteContext& context) {
    if (!value) return nullptr;
    // For a derived record behind a base pointer, the cast to const void* finds the start of the
    // whole object and typeid its real class. That cast compiles only for polymorphic classes, so
    // a plain class is taken to be exactly T.
    if constexpr (std::is_polymorphic_v<T>) {
      return detail::WriteTyped(dynamic_cast<const void*>(value.get()), typeid(*value), kShared, context);
    } else {
      return detail::WriteTyped(value.get(), typeid(T), kShared, context);
    }
  }
  static bool Check(const Json& value, ReadContext& context) {
    return detail::CheckTyped(value, KeyOf<T>(), kShared, context);
  }
  static void Read(const Json& value, P& out, ReadContext& context) {
    if constexpr (kShared) {
      // ReadShared has already moved the pointer to the T part, so the cast from void is exact,
      // and static_pointer_cast keeps the ownership shared with the other holders.
      out = std::static_pointer_cast<T>(detail::ReadShared(value, KeyOf<T>(), context));
    } else {
      // ReadTyped hands over ownership along with a pointer to the T part. reset frees the record
      // held before, and a JSON null leaves the pointer empty.
      out.reset(static_cast<T*>(detail::ReadTyped(value, KeyOf<T>(), context)));
    }
  }
};

// Both smart pointers inherit the whole codec and differ only in what kShared selects.
template <class T>
struct ValueCodec<std::shared_ptr<T>> : TypedRecordCodec<std::shared_ptr<T>, T> {};
template <class T>
struct ValueCodec<std::unique_ptr<T>> : TypedRecordCodec<std::unique_ptr<T>, T> {};

}  // namespace engine
